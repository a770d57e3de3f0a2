// Renders the shared controls on a 1280 x 720 sheet:
//   QT_QPA_PLATFORM=offscreen ui_gallery out.png
#include "ui/big_button.h"
#include "ui/empty_state.h"
#include "ui/pill_button.h"
#include "ui/raised_panel.h"
#include "ui/round_icon_button.h"
#include "ui/styled_label.h"
#include "ui/teeth_strip.h"
#include "ui/theme.h"
#include "ui/translucent_panel.h"

#include <QApplication>
#include <QPainter>
#include <QVBoxLayout>

using namespace lumivo::ui;

namespace {

class Sheet : public QWidget
{
public:
    Sheet()
    {
        setFixedSize(Theme::kWindowWidth, Theme::kWindowHeight);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Theme::instance().palette.windowBackground);
        setPalette(p);
    }
};

template<typename T>
T *place(QWidget *parent, T *widget, int x, int y)
{
    widget->setParent(parent);
    widget->adjustSize();
    widget->move(x, y);
    return widget;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        qWarning("usage: ui_gallery OUT.png");
        return 2;
    }
    loadFonts();
    Sheet sheet;

    place(&sheet, new StyledLabel(TextStyle::H3, QStringLiteral("Buttons")), 20, 10);
    place(&sheet, new BigButton(QStringLiteral("student")), 20, 50);
    auto *busy = place(&sheet, new BigButton(QStringLiteral("pro")), 200, 50);
    busy->setBusy(true);
    busy->setProgress(42);
    auto *busy2 = place(&sheet, new BigButton(QStringLiteral("start")), 380, 50);
    busy2->setBusy(true);
    place(&sheet, new PillButton(QStringLiteral("yes")), 20, 120);
    place(&sheet, new PillButton(QStringLiteral("no"), PillButton::Variant::Outlined), 110, 120);
    auto *pillBusy = place(&sheet, new PillButton(QStringLiteral("save")), 200, 120);
    pillBusy->setBusy(true);
    auto *round = place(&sheet, new RoundIconButton(IconKind::ChevronLeft), 300, 115);
    round->setShadow(true);

    auto *panel = place(&sheet, new RaisedPanel, 20, 190);
    panel->column(8)->addWidget(
        new StyledLabel(TextStyle::Subtitle1, QStringLiteral("Raised panel")));
    panel->resize(220, 120);

    auto *glass = place(&sheet, new TranslucentPanel, 260, 190);
    glass->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Translucent")));
    glass->resize(200, 120);

    auto *teeth = place(&sheet, new TeethStrip, 480, 190);
    teeth->column()->addWidget(new StyledLabel(TextStyle::Body1, QStringLiteral("Teeth strip")));
    teeth->resize(200, 120);

    place(&sheet, new EmptyState(IconKind::Inbox, QStringLiteral("Nothing here yet")), 700, 190)
        ->resize(400, 90);

    sheet.show();
    app.processEvents();
    const QImage image = sheet.grab().toImage();
    return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
