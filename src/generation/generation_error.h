#pragma once

#include "net/api_types.h"

#include <QString>

#include <optional>

namespace lumivo::generation {

// The settings page shows this text as it is when the count is 0 (or not a usable count).
inline constexpr char16_t kZeroCountText[] = u"Та тоогоо оруулна уу?";
// The failure of a generation whose page left or cancelled it; callers ignore it.
inline constexpr char16_t kCanceledText[] = u"canceled";

struct GenerationError
{
    enum class Kind {
        ZeroCount,   // `amount` is 0, missing or not a whole number above 0; nothing was asked
        BadRequest,  // an unknown exercise key or mode, a count beyond what is generated at once
        Service,     // the content query failed: `apiError` is what the error reporter takes
        BadAnswer,   // the content service answered something that is not the expected list
        PictureLoad, // a picture could not be fetched or decoded
        Canceled,    // the asking page cancelled
    };

    Kind kind = Kind::BadRequest;
    QString text; // kZeroCountText, kCanceledText, or a description of the fault
    std::optional<net::ApiError> apiError;

    static GenerationError zeroCount()
    {
        return {Kind::ZeroCount, QString::fromUtf16(kZeroCountText), {}};
    }
    static GenerationError canceled()
    {
        return {Kind::Canceled, QString::fromUtf16(kCanceledText), {}};
    }
    static GenerationError service(net::ApiError error);
};

} // namespace lumivo::generation
