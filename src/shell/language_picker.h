#pragma once

#include <QPointer>
#include <QWidget>

namespace lumivo::shell {


// The home page's language box: the current language with its flag and a chevron;
// a click opens the list of languages under it, a second click closes it.
class LanguagePicker : public QWidget
{
    Q_OBJECT
public:
    explicit LanguagePicker(const QString &currentCode, QWidget *parent = nullptr);
    ~LanguagePicker() override;

    QString currentCode() const { return m_code; }
    bool isListOpen() const { return m_list != nullptr; }
    // The list is a separate widget over the page; exposed for tests.
    QWidget *list() const;
    // A language picked in the open list: closes it and reports the choice.
    void chooseFromList(const QString &code);

    static constexpr int kWidth = 140; // at least; wider when a name needs it
    static constexpr int kRadius = 40;
    static constexpr int kPadding = 8;
    static constexpr int kFlagWidth = 30;

Q_SIGNALS:
    void languageChosen(const QString &code);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

public:
    void closeList();

private:
    void openList();

    QString m_code;
    QPointer<QWidget> m_list;
};

// Paints one language row (flag in its white frame, name, optional chevron).
void paintLanguageRow(class QPainter &painter, const QRect &row, const QString &code, bool chevron);
int languageRowHeight();
// The width of the box and its list: the longest language name fits beside the chevron.
int languagePickerWidth();

} // namespace lumivo::shell
