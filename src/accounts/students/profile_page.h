#pragma once

#include "app/page.h"
#include "app/submission.h"

namespace lumivo::ui {
class AppDialog;
class BigButton;
} // namespace lumivo::ui

namespace lumivo::accounts {

// A line of the profile page: a title, an optional picture at its right (the language's
// flag) and a chevron; a click opens what it names.
class ProfileRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 52;
    static constexpr int kPadding = 20;
    static constexpr int kFlagWidth = 30;
    // The focus ring stands inside the row: rows reach the edges of their card.
    static constexpr int kRowRingRadius = 8;
    static constexpr QMarginsF kRowRingInset{5, 5, 5, 5};

    ProfileRow(const QString &title, const QString &flagAsset = {}, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    // A row of a chooser: the flag before the title and no chevron; the chosen row shows a
    // check mark.
    void setChoice(bool choice);
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_title;
    QString m_flag;
    bool m_hovered = false;
    bool m_checked = false;
    bool m_choice = false;
};

// /profile: who is signed in, links to contact (and, for "pro" users, help and
// notifications), the language chooser, and "Switch users" (students) or "Close" (sign-out).
class ProfilePage : public app::Page
{
    Q_OBJECT
public:
    ProfilePage(app::AppContext &context, QWidget *parent = nullptr);

    ui::AppDialog *languageDialog() const { return m_languages; }
    ui::BigButton *footerButton() const { return m_footerButton; }
    void chooseLanguage(const QString &code);
    void switchUsers();
    void signOut();

private:
    QWidget *buildBand();
    ui::AppDialog *buildLanguageDialog();

    app::Submission *m_signingOut;
    ui::AppDialog *m_languages;
    ui::BigButton *m_footerButton;
};

} // namespace lumivo::accounts
