#pragma once

#include "busy_control.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>
#include <utility>

namespace lumivo::ui {

class SpinDriver;

// A pill-shaped button in primary, contained or outlined, text in button3. While busy a
// 16 px spinner takes the label's place and the button is disabled.
class PillButton : public QAbstractButton, public BusyControl
{
    Q_OBJECT
public:
    enum class Variant { Contained, Outlined };

    explicit PillButton(const QString &title = {},
                        Variant variant = Variant::Contained,
                        QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }
    void setVariant(Variant variant);
    // A contained pill in colours of its own (the run's "Finish" and "Болсон"), with its own
    // side padding and corner radius.
    void setColours(const QColor &fill, const QColor &text);
    void setShape(int paddingH, int radius);

    bool isBusy() const override { return m_busy; }
    void setBusy(bool busy) override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Variant m_variant;
    bool m_busy = false;
    bool m_hovered = false;
    bool m_enabledBeforeBusy = true;
    std::optional<std::pair<QColor, QColor>> m_colours;
    int m_paddingH;
    int m_radius;
    SpinDriver *m_spin;
};

} // namespace lumivo::ui
