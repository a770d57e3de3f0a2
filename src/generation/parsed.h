#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace lumivo::generation {

// A value read from outside (a server answer, route state), or why it could not be read.
template<class T>
struct Parsed
{
    std::optional<T> value;
    QString error; // empty when there is a value

    static Parsed success(T v) { return {std::move(v), {}}; }
    static Parsed failure(QString why) { return {std::nullopt, std::move(why)}; }

    bool ok() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

} // namespace lumivo::generation
