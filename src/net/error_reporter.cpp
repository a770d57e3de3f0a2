#include "error_reporter.h"

#include "state/actions.h"
#include "state/store.h"

#include <QJsonObject>

namespace lumivo::net {

ErrorReporter::ErrorReporter(state::Store &store, Texts texts)
    : m_store(store), m_texts(std::move(texts))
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
        text = m_texts(decision.text);
        break;
    }
    m_store.dispatch(state::actions::showMessage(state::MessageType::Error, text));
}

} // namespace lumivo::net
