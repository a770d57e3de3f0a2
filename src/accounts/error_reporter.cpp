#include "error_reporter.h"

#include "state/store.h"
#include "ui/translator.h"

#include <QJsonObject>

namespace lumivo::accounts {

ErrorReporter::ErrorReporter(state::Store &store, const ui::Translator &translator)
    : m_store(store), m_translator(translator)
{}

void ErrorReporter::report(const ApiError &error, const ReportSpecialCase *special) const
{
    const ReportDecision decision = decideReport(error, special);
    QString text;
    switch (decision.kind) {
    case ReportDecision::Nothing:
        return;
    case ReportDecision::CallSpecial:
        special->callback();
        return;
    case ReportDecision::ShowText:
        text = decision.text;
        break;
    case ReportDecision::ShowKey:
        text = m_translator.t(decision.text);
        break;
    }
    m_store.dispatch(QStringLiteral("msg/show"),
                     QJsonObject{{QStringLiteral("type"), QStringLiteral("error")},
                                 {QStringLiteral("desc"), text}});
}

} // namespace lumivo::accounts
