// The rules of the account pages that need no window.

#include "accounts/forms/form_rules.h"
#include "accounts/pro/contact_settings.h"
#include "accounts/pro/pro_logic.h"

#include <QTest>

using namespace lumivo::accounts;

class TestProLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countdownGoesDownThenActivates()
    {
        ResendCountdown countdown(2);
        QVERIFY(!countdown.isActive());
        countdown.tick();
        countdown.tick();
        QCOMPARE(countdown.remaining(), 0);
        QVERIFY(!countdown.isActive()); // active only on the tick after zero
        countdown.tick();
        QVERIFY(countdown.isActive());
        countdown.restart();
        QCOMPARE(countdown.remaining(), 60);
        QVERIFY(!countdown.isActive());
    }

    void countdownText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero is empty") << 0 << "";
        QTest::newRow("one") << 1 << "00:01";
        QTest::newRow("a minute") << 60 << "01:00";
        QTest::newRow("59") << 59 << "00:59";
    }
    void countdownText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(lumivo::accounts::countdownText(seconds), text);
    }

    void markupDrawsElementsAndEscapesTheRest()
    {
        const QHash<QString, QString> wrappers{{"email", "<b>%1</b>"}};
        QCOMPARE(markupToRichText("Sent to <email>a&b@x.mn</email>.", wrappers),
                 QString("Sent to <b>a&amp;b@x.mn</b>."));
        // Unknown elements are plain; an empty placeholder leaves no double space.
        QCOMPARE(markupToRichText("<resend>click</resend>  to <i>", wrappers),
                 QString("click to &lt;i&gt;"));
    }

    void principals()
    {
        const QJsonObject account{
            {"id", "5"}, {"fullName", " "}, {"email", "a@b.mn"}, {"userNo", "77"}};
        const QJsonObject pro = proPrincipal(account);
        QCOMPARE(pro["fullName"].toString(), QString("Зочин"));
        QCOMPARE(pro["code"].toString(), QString("77"));
        QCOMPARE(pro["avatar"].toString(), QString());
        QCOMPARE(pro["type"].toString(), QString("graduated"));
        QCOMPARE(pro["loggedIn"].toBool(), true);
        QCOMPARE(pro["isSchool"].toBool(false), false);
        QJsonObject fields = account;
        fields.insert("avatar", "https://x.mn/a.png");
        fields.insert("fullName", "Bold");
        fields.insert("refreshToken", "secret");
        const QJsonObject link = linkPrincipal(fields);
        QCOMPARE(link["avatar"].toString(), QString("https://x.mn/a.png"));
        QCOMPARE(link["fullName"].toString(), QString("Bold"));
        QVERIFY(!link.contains("refreshToken")); // the token never enters the store
        const QJsonObject teacher = teacherPrincipal({{"id", "9"}, {"fullName", "Teacher"}});
        QCOMPARE(
            teacher,
            (QJsonObject{
                {"id", "9"}, {"fullName", "Teacher"}, {"type", "teacher"}, {"loggedIn", true}}));
    }

    void dateOfANotice()
    {
        const QDateTime local(QDate(2024, 3, 5), QTime(23, 30));
        QCOMPARE(localDateOf(local.toUTC().toString(Qt::ISODateWithMs)), QString("2024-03-05"));
        QCOMPARE(localDateOf("not a time"), QString());
    }

    void emailRules_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("email");      // rules::email()
        QTest::addColumn<QString>("wellFormed"); // rules::wellFormedEmail()
        QTest::newRow("empty") << ""
                               << "validation.empty"
                               << "validation.email";
        QTest::newRow("spaces") << "  "
                                << "validation.empty"
                                << "validation.email";
        QTest::newRow("no dot") << "a@b"
                                << "validation.email"
                                << "validation.email";
        QTest::newRow("space inside") << "a b@c.mn"
                                      << "validation.email"
                                      << "validation.email";
        QTest::newRow("good") << "pro@example.com"
                              << ""
                              << "";
    }
    void emailRules()
    {
        QFETCH(QString, value);
        QFETCH(QString, email);
        QFETCH(QString, wellFormed);
        QCOMPARE(rules::email()(value), email);
        QCOMPARE(rules::wellFormedEmail()(value), wellFormed);
        QCOMPARE(rules::wellFormedEmail("error.unauthenticated")(value).isEmpty(),
                 wellFormed.isEmpty());
    }

    void presentCountsSpaces()
    {
        QCOMPARE(rules::present()(""), QString("validation.empty"));
        QCOMPARE(rules::present("validation.password")(""), QString("validation.password"));
        QCOMPARE(rules::present()(" "), QString());
    }

    void contactSettings()
    {
        QProcessEnvironment environment;
        environment.insert("LUMIVO_SUPPORT_PHONE", "+976 1111-2222");
        environment.insert("LUMIVO_SOCIAL_PAGE",
                           "javascript:alert(1)"); // not a web address: ignored
        const ContactSettings settings = resolveContactSettings(
            {{"supportEmail", "help@school.mn"}, {"socialPage", "https://fb.com/x"}}, environment);
        QCOMPARE(settings.supportEmail, QString("help@school.mn"));
        QCOMPARE(settings.supportPhone, QString("+976 1111-2222"));
        QCOMPARE(settings.socialPage, QString("https://fb.com/x"));
        QCOMPARE(resolveContactSettings({}, {}).socialPage, defaultContactSettings().socialPage);
    }
};

QTEST_MAIN(TestProLogic)
#include "tst_pro_logic.moc"
