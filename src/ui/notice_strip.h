#pragma once

#include <QWidget>

namespace lumivo::ui {

class StyledLabel;

// A line that tells of something the user should know before going on (no sound output, for
// one): an exclamation icon and a wrapped text on a light warning ground with rounded corners.
class NoticeStrip : public QWidget
{
    Q_OBJECT
public:
    explicit NoticeStrip(const QString &text, QWidget *parent = nullptr);

    QString text() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    StyledLabel *m_label;
};

} // namespace lumivo::ui
