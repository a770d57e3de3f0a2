#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lumivo::ui {

class RoundIconButton;

// The hanging title plaque: two white straps above a white pill holding a dot, the title
// (h3, primary main) and another dot.
class TitlePlaque : public QWidget
{
    Q_OBJECT
public:
    explicit TitlePlaque(const QString &title = {}, QWidget *parent = nullptr);
    void setTitle(const QString &title);
    QString title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
};

// A row across the window with 36 px side padding: a round back button on the left when a
// back option is given, the title plaque (or a custom middle) and an optional right element
// in a 46 px column. A click on back runs the back action, else asks to go to the back
// target, else asks to go back to the previous page; the router acts on the signals.
class PageHeader : public QWidget
{
    Q_OBJECT
public:
    explicit PageHeader(const QString &title = {}, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setBackAction(std::function<void()> action);
    void setBackTarget(const QString &path);
    void setBackToPrevious(bool enabled);
    void setMiddle(QWidget *middle);
    void setRight(QWidget *right);

    RoundIconButton *backButton() const { return m_back; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void navigateRequested(const QString &path);
    void previousRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void goBack();
    void updateBack();
    void relayout();

    std::function<void()> m_backAction;
    QString m_backTarget;
    bool m_backToPrevious = false;
    RoundIconButton *m_back;
    TitlePlaque *m_plaque;
    QPointer<QWidget> m_middle;
    QPointer<QWidget> m_right;
};

} // namespace lumivo::ui
