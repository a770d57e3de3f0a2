#pragma once

#include "api_logic.h"
#include "api_types.h"

namespace lumivo::state {
class Store;
}
namespace lumivo::ui {
class Translator;
}

namespace lumivo::accounts {

// Turns a failed answer into one application message ("msg/show", type "error"), by the
// first GraphQL error's code: the special case if it matches (its callback, else its text),
// else the text of the code's key, else the error's own message. A failure without GraphQL
// errors shows nothing here (the client has shown transport failures already).
class ErrorReporter
{
public:
    ErrorReporter(state::Store &store, const ui::Translator &translator);

    void report(const ApiError &error, const ReportSpecialCase *special = nullptr) const;
    void report(const ApiError &error, const ReportSpecialCase &special) const
    {
        report(error, &special);
    }

private:
    state::Store &m_store;
    const ui::Translator &m_translator;
};

} // namespace lumivo::accounts
