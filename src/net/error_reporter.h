#pragma once

#include "api_logic.h"
#include "api_types.h"

#include <functional>

namespace lumivo::state {
class Store;
}

namespace lumivo::net {

// Turns a failed answer into one application message ("msg/show", type "error"), by the
// first GraphQL error's code: the special case if it matches (its callback, else its text),
// else the text of the code's key, else the error's own message. A failure without GraphQL
// errors shows nothing here (the client has shown transport failures already).
class ErrorReporter
{
public:
    // `texts` gives the text of a translation key.
    using Texts = std::function<QString(const QString &key)>;
    ErrorReporter(state::Store &store, Texts texts);

    void report(const ApiError &error, const ReportSpecialCase *special = nullptr) const;
    void report(const ApiError &error, const ReportSpecialCase &special) const
    {
        report(error, &special);
    }

private:
    state::Store &m_store;
    Texts m_texts;
};

} // namespace lumivo::net
