#include "pro_pages.h"

#include "auth_landing_page.h"
#include "forgot_pages.h"
#include "help_contact_pages.h"
#include "notifications_page.h"
#include "register_confirm_page.h"
#include "register_page.h"
#include "sign_in_page.h"
#include "teacher_login_page.h"

namespace lumivo::accounts {

void registerProPages(shell::PageRegistry &pages)
{
    using shell::PageRequest;
    pages.add(QStringLiteral("/graduated/login"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new SignInPage(request.context, parent);
              });
    pages.add(QStringLiteral("/graduated/register"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new RegisterPage(request.context, parent);
              });
    pages.add(QStringLiteral("/graduated/register/confirm"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new RegisterConfirmPage(request.context, request.location.state, parent);
              });
    pages.add(QStringLiteral("/graduated/forgot"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new ForgotPage(request.context, parent);
              });
    pages.add(QStringLiteral("/graduated/forgot/confirm"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new ForgotConfirmPage(request.context, request.location.state, parent);
              });
    pages.add(QStringLiteral("/graduated/auth"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new AuthLandingPage(request.context, request.location.state, parent);
              });
    pages.add(QStringLiteral("/teacher/login"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new TeacherLoginPage(request.context, parent);
              });
    pages.add(QStringLiteral("/graduated/notifications"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new NotificationsPage(request.context, parent);
              });
    pages.add(QStringLiteral("/graduated/help"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new HelpPage(request.context, parent);
              });
    pages.add(QStringLiteral("/contact"),
              [](const PageRequest &request, QWidget *parent) -> QWidget * {
                  return new ContactPage(request.context, parent);
              });
}

} // namespace lumivo::accounts
