#include "key_hint.h"

#include "key_cap.h"
#include "metrics.h"
#include "styled_label.h"
#include "translator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lumivo::ui {

using namespace metrics;

namespace {
// The space bar's cap reads the key's own name in every language.
const QString kSpaceCap = QStringLiteral("Spacebar");
} // namespace

QString KeyHint::defaultLabelKey(Kind kind)
{
    switch (kind) {
    case Kind::ArrowLeft:
        return QStringLiteral("settings.previous");
    case Kind::ArrowRight:
        return QStringLiteral("settings.next");
    case Kind::Arrow:
        return QStringLiteral("settings.navigate");
    case Kind::Space:
        return QStringLiteral("settings.backToStart");
    }
    return {};
}

KeyHint::KeyHint(Kind kind, const Translator &translator, const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_translator(translator)
    , m_label(label)
    , m_caption(new StyledLabel(TextStyle::Body1))
{
    m_caption->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kKeyHintGap);
    column->addWidget(m_caption, 0, Qt::AlignHCenter);

    auto *caps = new QHBoxLayout;
    caps->setSpacing(kKeyCapGap);
    caps->addStretch();
    switch (kind) {
    case Kind::ArrowLeft:
        caps->addWidget(new KeyCap(IconKind::ArrowLeft));
        break;
    case Kind::ArrowRight:
        caps->addWidget(new KeyCap(IconKind::ArrowRight));
        break;
    case Kind::Arrow:
        for (IconKind icon :
             {IconKind::ArrowLeft, IconKind::ArrowRight, IconKind::ArrowUp, IconKind::ArrowDown})
            caps->addWidget(new KeyCap(icon));
        break;
    case Kind::Space:
        caps->addWidget(new KeyCap(kSpaceCap, kKeyCapSpaceWidth));
        break;
    }
    caps->addStretch();
    column->addLayout(caps);

    retranslate();
    connect(&translator, &Translator::languageChanged, this, &KeyHint::retranslate);
}

void KeyHint::retranslate()
{
    m_caption->setText(m_label.isEmpty() ? m_translator.t(defaultLabelKey(m_kind)) : m_label);
}

} // namespace lumivo::ui
