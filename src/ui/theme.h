#pragma once

#include <QColor>
#include <QFont>
#include <QMargins>
#include <QString>

#include <array>

namespace lumivo::ui {

// The one palette of the application; names follow the design vocabulary.
struct Palette
{
    QColor primaryMain{0x00, 0x3A, 0x6F};
    QColor primaryLight{51, 97, 139};
    QColor primaryDark{0, 40, 77};
    QColor secondaryMain{0xF1, 0x93, 0x36};
    QColor secondaryLight{0xFF, 0xCD, 0x6C};
    QColor grey50{0xF7, 0xFA, 0xFC};
    QColor grey100{0xF1, 0xF2, 0xF4};
    QColor grey200{0xE0, 0xE0, 0xE0};
    QColor grey300{0xA3, 0xAC, 0xB9};
    QColor grey400{0x3C, 0x42, 0x57};
    QColor grey500{0x9E, 0x9E, 0x9E};
    QColor grey600{0x75, 0x75, 0x75};
    QColor grey700{0x61, 0x61, 0x61};
    QColor blue50{0xEC, 0xF6, 0xFF};
    QColor blue100{0x6E, 0xBA, 0xFF};
    QColor blue200{0x17, 0x90, 0xFF};
    QColor blue300{0x00, 0x26, 0x6F};
    QColor blue400{0x55, 0x6C, 0xD6};
    QColor errorLight{0xFA, 0xAC, 0xAC};
    QColor errorMain{0xFF, 0x8F, 0x8F};
    QColor errorDark{0xEB, 0x57, 0x57};
    // Error text: error dark at 81 %, the least deepening that reads 4.5 : 1 on white and on
    // the window ground (error main reads 2.2 : 1, error dark 3.5 : 1).
    QColor errorText{0xBE, 0x46, 0x46};
    QColor successLight{0x9D, 0xDB, 0xC4};
    QColor successMain{0x71, 0xD8, 0xB2};
    QColor successDark{0x21, 0x96, 0x53};
    QColor warningLight{0xF8, 0xE4, 0xB2};
    QColor warningMain{0xF3, 0x9D, 0x16};
    QColor white{0xFF, 0xFF, 0xFF};
    QColor black{0x00, 0x00, 0x00};
    QColor text{0, 0, 0, qRound(0.87 * 255)};
    QColor hoverTint{0, 0, 0, qRound(0.04 * 255)};
    QColor disabled{0, 0, 0, qRound(0.26 * 255)};
    QColor windowBackground{0xF0, 0xF2, 0xF4};
    // The keyboard focus ring: the palette blue that stands out 3 : 1 on the window ground.
    QColor focus{0x55, 0x6C, 0xD6};
    QColor scrollTrack{0, 0, 0, qRound(0.1 * 255)};
    QColor scrollThumb{0, 0, 0, qRound(0.3 * 255)};
    QColor scrollThumbHover{0, 0, 0, qRound(0.5 * 255)};
};

enum class TextStyle {
    H1,
    H2,
    H3,
    H4,
    Subtitle1,
    Subtitle2,
    Body1,
    Body2,
    Body3,
    Caption,
    Button,
    Button2,
    Button3,
};

enum class TextCase { AsWritten, Upper, CapitalizeWords };

struct TextStyleSpec
{
    int pixelSize = 15;
    int weight = 400;       // CSS weight 300..800
    qreal lineHeight = 0;   // multiple of the size; 0 = the font's own
    TextCase textCase = TextCase::AsWritten;
    bool textShadow = false; // 0 1px rgba(0,0,0,0.25)
};

struct ShadowLayer
{
    int x = 0;
    int y = 0;
    int blur = 0;
    int spread = 0;
    qreal opacity = 0;
};
using Elevation = std::array<ShadowLayer, 3>;

// Plain-value theme: palette, type styles, metrics and shadows.
class Theme
{
public:
    static const Theme &instance();

    Palette palette;

    static constexpr int kUnit = 4; // spacing unit in px
    static constexpr int spacing(int units) { return units * kUnit; }

    // Sizes shared by several controls.
    static constexpr int kLipHeight = 4;
    static constexpr int kPanelRadius = 16;
    static constexpr int kPanelPadding = 24;
    static constexpr int kRoundButtonSize = 46;
    static constexpr int kScrollBarWidth = 5;
    static constexpr int kWindowWidth = 1280;
    static constexpr int kWindowHeight = 720;

    static TextStyleSpec styleSpec(TextStyle style);
    // A font of the Nunito family for the style (pixel size and weight set).
    static QFont font(TextStyle style);
    // The style's text transform applied to a text ("button" styles are upper case).
    static QString transformText(TextStyle style, const QString &text);
    // Line height in px for the style (rounded up).
    static int lineHeightPx(TextStyle style);

    static const Elevation &elevation(int level); // levels 2 and 3

    static QString fontFamily() { return QStringLiteral("Nunito"); }
};

// Registers the six Nunito faces from the embedded fonts. Returns false when one
// could not be loaded (the application then falls back to the system sans serif).
bool loadFonts();

// Qt's weight for a CSS weight (300 -> Light ... 800 -> ExtraBold).
QFont::Weight qtWeight(int cssWeight);

} // namespace lumivo::ui
