#include "theme.h"

#include <QFontDatabase>
#include <QLocale>
#include <QtMath>

namespace lumivo::ui {

const Theme &Theme::instance()
{
    static const Theme theme;
    return theme;
}

TextStyleSpec Theme::styleSpec(TextStyle style)
{
    switch (style) {
    case TextStyle::H1: return {64, 700, 1.167};
    case TextStyle::H2: return {40, 700, 1.2};
    case TextStyle::H3: return {24, 700, 1.167};
    case TextStyle::H4: return {20, 700, 1.235};
    case TextStyle::Subtitle1: return {15, 700, 1.5};
    case TextStyle::Subtitle2: return {14, 500, 1.57};
    case TextStyle::Body1: return {15, 400, 1.5};
    case TextStyle::Body2: return {15, 800, 1.43};
    case TextStyle::Body3: return {24, 400, 0};
    case TextStyle::Caption: return {13, 300, 1.66};
    case TextStyle::Button: return {16, 800, 1.75, TextCase::Upper, true};
    case TextStyle::Button2: return {15, 600, 0, TextCase::Upper, true};
    case TextStyle::Button3: return {15, 400, 0, TextCase::CapitalizeWords, false};
    }
    return {};
}

QFont::Weight qtWeight(int cssWeight)
{
    if (cssWeight <= 300)
        return QFont::Light;
    if (cssWeight <= 400)
        return QFont::Normal;
    if (cssWeight <= 500)
        return QFont::Medium;
    if (cssWeight <= 600)
        return QFont::DemiBold;
    if (cssWeight <= 700)
        return QFont::Bold;
    return QFont::ExtraBold;
}

QFont Theme::font(TextStyle style)
{
    const TextStyleSpec styleDef = styleSpec(style);
    QFont font(fontFamily());
    font.setPixelSize(styleDef.pixelSize);
    font.setWeight(qtWeight(styleDef.weight));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QString Theme::transformText(TextStyle style, const QString &text)
{
    switch (styleSpec(style).textCase) {
    case TextCase::AsWritten:
        return text;
    case TextCase::Upper:
        return text.toUpper();
    case TextCase::CapitalizeWords: {
        QString out = text;
        bool atWordStart = true;
        for (QChar &c : out) {
            if (c.isSpace()) {
                atWordStart = true;
            } else if (atWordStart) {
                c = c.toUpper();
                atWordStart = false;
            }
        }
        return out;
    }
    }
    return text;
}

int Theme::lineHeightPx(TextStyle style)
{
    const TextStyleSpec styleDef = styleSpec(style);
    const qreal factor = styleDef.lineHeight > 0 ? styleDef.lineHeight : 1.364; // Nunito's own
    return qCeil(styleDef.pixelSize * factor);
}

const Elevation &Theme::elevation(int level)
{
    static const Elevation level2{{{0, 3, 1, -2, 0.20}, {0, 2, 2, 0, 0.14}, {0, 1, 5, 0, 0.12}}};
    static const Elevation level3{{{0, 3, 3, -2, 0.20}, {0, 3, 4, 0, 0.14}, {0, 1, 8, 0, 0.12}}};
    return level <= 2 ? level2 : level3;
}

bool loadFonts()
{
    static const char *const kFaces[] = {"Light", "Regular", "Medium", "SemiBold", "Bold", "Black"};
    bool allLoaded = true;
    for (const char *face : kFaces) {
        const QString path = QStringLiteral(":/fonts/Nunito-%1.ttf").arg(QLatin1String(face));
        if (QFontDatabase::addApplicationFont(path) < 0)
            allLoaded = false;
    }
    return allLoaded;
}

} // namespace lumivo::ui
