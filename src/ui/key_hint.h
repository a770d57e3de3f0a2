#pragma once

#include <QWidget>

namespace lumivo::ui {

class StyledLabel;
class Translator;

// A caption (body1) centred over one or more key caps, 4 px between.
class KeyHint : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        ArrowLeft,  // a left-arrow cap, "Previous"
        ArrowRight, // a right-arrow cap, "Next"
        Arrow,      // left, right, up and down caps, "Navigate"
        Space,      // a wide "Spacebar" cap, "Back to start"
    };

    // An empty label shows the kind's own text.
    KeyHint(Kind kind,
            const Translator &translator,
            const QString &label = {},
            QWidget *parent = nullptr);

    static QString defaultLabelKey(Kind kind);

private:
    void retranslate();

    Kind m_kind;
    const Translator &m_translator;
    QString m_label;
    StyledLabel *m_caption;
};

} // namespace lumivo::ui
