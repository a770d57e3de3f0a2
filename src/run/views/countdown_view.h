#pragma once

#include <QStringList>
#include <QWidget>

class QTimer;

namespace lumivo::run {

// The lead-in and the pause: one text after another in very large digits in the middle of
// an empty screen ("5" … "1", "A" "B" "C", "15" … "1"), each for one step, then one more step
// before it reports that it has finished. It starts when shown.
class CountdownView : public QWidget
{
    Q_OBJECT
public:
    explicit CountdownView(const QStringList &steps, int stepMs = 1000, QWidget *parent = nullptr);

    // "5", "4", ... "1".
    static QStringList countingDown(int from);

    QString shownText() const;
    int shownIndex() const { return m_index; }
    void start();
    void stop();

Q_SIGNALS:
    // A step is on screen (the ABC lead-in plays its letter then).
    void stepShown(int index, const QString &text);
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void advance();

    QStringList m_steps;
    QTimer *m_timer;
    int m_index = -1;
    bool m_started = false;
};

} // namespace lumivo::run
