#pragma once

#include "theme.h"

#include <QColor>

// Measurements of the shared controls, in px of the 1280 x 720 window. Painting code takes its
// sizes from here and its colours from Theme::instance().palette, never from literals.
namespace lumivo::ui::metrics {

// Icons: the "normal" icon is one em of the 16 px root text.
inline constexpr int kIconSize = 16;
// The icon of a RoundIconButton.
inline constexpr int kRoundIconSize = 20;

// Shadows and overlays derived from the palette's black.
inline constexpr qreal kLipShadeOpacity = 0.10;   // the lower lip of raised boxes
inline constexpr qreal kLoadingDimOpacity = 0.70; // LoadingOverlay
inline constexpr qreal kDialogDimOpacity = 0.50;  // the page behind an AppDialog
inline constexpr qreal kDisabledFillOpacity = 0.12;
inline constexpr qreal kTextShadowOpacity = 0.25; // button text shadow, 0 1px
inline constexpr int kTextShadowOffsetY = 1;

// PageFrame / FittedPageFrame
inline constexpr int kPageGap = 20;
inline constexpr int kPageBottomFree = 40;
inline constexpr int kFittedEdgeGap = 24;

// PageHeader
inline constexpr int kHeaderSidePadding = 36;
inline constexpr int kHeaderSideColumn = 46;
// Room above a header's middle part (an avatar, say): only the plaque hangs from the top edge.
inline constexpr int kHeaderMiddleTop = 16;
inline constexpr int kStrapWidth = 6;
inline constexpr int kStrapHeight = 32;
inline constexpr int kStrapInset = 40;
inline constexpr int kPlaqueRadius = 40;
inline constexpr int kPlaquePadTop = 12;
inline constexpr int kPlaquePadBottom = 16;
inline constexpr int kPlaquePadSide = 16;
inline constexpr int kPlaqueInsetY = -5;
inline constexpr int kPlaqueInsetBlur = 3;
inline constexpr int kDotSize = 8;
inline constexpr int kDotInsetY = -2;
inline constexpr int kDotInsetBlur = 2;
inline constexpr int kTitleGap = 28;

// Panels
inline constexpr int kTranslucentPadV = 24;
inline constexpr int kTranslucentPadH = 40;
inline constexpr qreal kTranslucentOpacity = 0.40;
// Overlays over a whole page (key help, word cards): primary main at 90 %.
inline constexpr qreal kOverlayBackdropOpacity = 0.90;
inline constexpr int kOverlayCloseInset = 20;
inline constexpr int kKeyHintsApart = 48; // hints side by side
inline constexpr int kTeethHeight = 3;
inline constexpr int kEmptyIconScale = 3;
inline constexpr int kEmptyGap = 12;
inline constexpr int kEmptyTextWidth = 400;
inline constexpr int kSpinnerSize = 40;
inline constexpr qreal kSpinnerThickness = 3.6;

// BigButton
inline constexpr int kBigButtonRadius = 24;
inline constexpr int kBigButtonPadTop = 12;
inline constexpr int kBigButtonPadBottom = 10;
inline constexpr int kBigButtonPadSide = 40;
inline constexpr int kBigButtonBusyIconScale = 2;
inline constexpr int kBusyGap = 8;
inline constexpr int kNotchPeriodMs = 2000;
inline constexpr int kDisabledLighterPercent = 115;

// PillButton
inline constexpr int kPillRadius = 40;
inline constexpr int kPillPadV = 8;
inline constexpr int kPillPadH = 24;
inline constexpr int kPillSpinner = 16;
inline constexpr qreal kPillSpinnerThickness = 2.0;

// ExerciseTile
inline constexpr int kTileWidth = 180;
inline constexpr int kTileHeight = 196;
inline constexpr int kTilePicture = 80;
inline constexpr int kTilePictureSchool = 120;
inline constexpr int kTilePictureInactive = 70;
inline constexpr int kTileNameGap = 20;
inline constexpr int kTileBarGap = 20;
inline constexpr int kTileBarWidth = 45;
inline constexpr int kTileBarHeight = 6;
inline constexpr qreal kTileInactiveOpacity = 0.45; // an inactive tile's picture
inline constexpr int kTileLock = 18;
inline constexpr int kTileLockInset = 14;
inline constexpr qreal kHoverScale = 1.10;
inline constexpr int kHoverDurationMs = 300;

// KeyCap / KeyHint
inline constexpr int kKeyCapRadius = 6;
inline constexpr int kKeyCapSize = 44;
inline constexpr int kKeyCapSpaceWidth = 125;
inline constexpr int kKeyHintGap = 4;
inline constexpr int kKeyCapGap = 8;

// Inputs
inline constexpr int kFieldRadius = 8;
inline constexpr int kFieldPadV = 10;
inline constexpr int kFieldPadH = 12;
inline constexpr int kFocusRing = 3;
// The keyboard focus ring of every other control: 3 px, 2 px outside the control's box.
inline constexpr int kKeyboardRingWidth = 3;
inline constexpr int kKeyboardRingGap = 2;
inline constexpr qreal kFocusRingOpacity = 0.20;
inline constexpr int kErrorGap = 4;
inline constexpr int kLabelGap = 4;
inline constexpr int kUnitInputWidth = 120;
inline constexpr int kUnitInputRadius = 4;
inline constexpr int kUnitInputPadH = 12;
inline constexpr int kUnitFieldHeight = 32;
inline constexpr int kUnitGap = 4;
inline constexpr int kSelectWidth = 120;
inline constexpr int kSelectHeight = 32;
inline constexpr int kSelectRadius = 4;
inline constexpr int kSelectPadH = 12;
inline constexpr int kSelectValueGap = 8; // between the value and the chevron
inline constexpr int kSelectAnimMs = 120;
inline constexpr int kSelectChevron = 14;
inline constexpr int kListRadius = 8;
inline constexpr int kListPad = 4;
inline constexpr int kListMinWidth = 120;
inline constexpr int kListGap = 4;
inline constexpr int kOptionPad = 4;
inline constexpr int kOptionRadius = 4;
inline constexpr int kSettingGap = 20;
inline constexpr int kSettingTop = 20;

// Dialogs
inline constexpr int kDialogRadius = 20;
inline constexpr int kDialogWidth = 400;
inline constexpr int kDialogMargin = 32;
inline constexpr int kMessageIconScale = 2;
inline constexpr int kMessageTitleGap = 8;
inline constexpr int kMessageDescGap = 12;
inline constexpr int kMessageButtonGap = 20;
inline constexpr int kConfirmTextGap = 12;
inline constexpr int kConfirmButtonsGap = 16;
inline constexpr int kConfirmButtonSpacing = 12;

// A palette colour at another opacity.
inline QColor withAlpha(QColor colour, qreal opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace lumivo::ui::metrics
