#pragma once

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QVariantAnimation;

namespace lumivo::ui {

class SelectPopup;

struct SelectOption
{
    QVariant value;
    QString label;
};

// A box 32 px high and as wide as its widest option (at least 120 px) showing the chosen
// option and a chevron; a row too narrow for it may narrow it to 120 px, and only then is the
// value cut with an ellipsis; a click, or Enter, Space or an arrow key, opens its list over the
// page. The list is chosen from with the pointer or the keyboard (arrows, Home, End, Enter or
// Space; Escape closes it without a change).
class SelectBox : public QWidget
{
    Q_OBJECT
public:
    explicit SelectBox(QWidget *parent = nullptr);
    ~SelectBox() override;

    void setOptions(const QList<SelectOption> &options);
    const QList<SelectOption> &options() const { return m_options; }
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QVariant currentValue() const;
    void setCurrentValue(const QVariant &value);

    bool isPopupOpen() const;
    void openPopup();
    void closePopup();
    SelectPopup *popup() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void currentIndexChanged(int index);
    // The user chose an option (also when it was already the current one).
    void activated(const QVariant &value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    friend class SelectPopup;
    void choose(int index);
    void animateTo(qreal hover, qreal open);

    QList<SelectOption> m_options;
    int m_current = -1;
    QPointer<SelectPopup> m_popup;
    QVariantAnimation *m_animation;
    qreal m_hover = 0; // 0..1, animated
    qreal m_open = 0;  // 0..1, animated (chevron turn)
    bool m_hovered = false;
};

} // namespace lumivo::ui
