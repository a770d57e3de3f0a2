#pragma once

#include <QWidget>

namespace lumivo::ui {

class SpinDriver;

// Covers its parent completely, above the parent's other children: black at 70 % with a
// white spinner in the middle. Takes the pointer while shown.
class LoadingOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit LoadingOverlay(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    SpinDriver *m_spin;
};

} // namespace lumivo::ui
