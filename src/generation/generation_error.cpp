#include "generation_error.h"

namespace lumivo::generation {

GenerationError GenerationError::service(net::ApiError error)
{
    // The text is for logs and tests; the page hands apiError to the error reporter.
    QString text = QStringLiteral("The content service failed");
    if (!error.graphQLErrors.isEmpty())
        text = error.graphQLErrors.first().message;
    else if (error.transport && !error.transport->description.isEmpty())
        text = error.transport->description;
    return {Kind::Service, text, std::move(error)};
}

} // namespace lumivo::generation
