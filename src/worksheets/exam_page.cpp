#include "exam_page.h"

#include "format_sheets.h"
#include "worksheet_file.h"
#include "worksheet_maker.h"

#include "catalogue/competition_formats.h"
#include "catalogue/exercise_catalog.h"
#include "generation/problem_generator.h"
#include "ui/big_button.h"
#include "ui/confirm_dialog.h"
#include "ui/select_box.h"
#include "ui/setting_row.h"
#include "ui/settings_panel.h"
#include "ui/styled_label.h"
#include "ui/theme.h"
#include "ui/unit_input.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QLoggingCategory>

namespace lumivo::worksheets {

Q_LOGGING_CATEGORY(lcExam, "lumivo.exam")

ExamPage::ExamPage(app::AppContext &context, QWidget *parent) : app::Page(context, parent)
{
    makeHeader(QStringLiteral("exercise.printDoc"), app::routes::exercises);
    const QStringList keys = catalogue::ExerciseCatalog::mainKeys();
    m_choice.key = keys.value(0);

    m_panel = new ui::SettingsPanel(context.translator);
    m_panel->setObjectName(QStringLiteral("settingsPanel"));

    m_type = new ui::SelectBox;
    m_type->setObjectName(QStringLiteral("exerciseType"));
    QList<ui::SelectOption> types;
    for (const QString &key : keys)
        types.append({key, t(QStringLiteral("exercise.") + key)});
    m_type->setOptions(types);
    m_type->setCurrentIndex(0);
    connect(m_type, &ui::SelectBox::activated, this, [this](const QVariant &value) {
        m_choice.key = value.toString(); // both counts are kept
        showFormats();
        showRows();
        showMostPages();
    });
    m_panel->addRow(t(QStringLiteral("print.type")), m_type);

    m_format = new ui::SelectBox;
    m_format->setObjectName(QStringLiteral("format"));
    connect(m_format, &ui::SelectBox::activated, this, [this](const QVariant &value) {
        chooseFormat(value.toString());
    });
    m_panel->addRow(t(QStringLiteral("exercise.competition")), m_format);

    m_digitRow
        = m_panel->addRow(t(QStringLiteral("settings.count")),
                          makeCountField(print::kDigitFieldLength, &print::ExamChoice::digits));
    m_digitRow->control()->setObjectName(QStringLiteral("digitCount"));

    auto *language = new ui::SelectBox;
    language->setObjectName(QStringLiteral("nameLanguage"));
    language->setOptions(
        {{print::nameLanguageValue(print::NameLanguage::EnglishAndCyrillic),
          t(QStringLiteral("cyrillic")) + QStringLiteral(" | ") + t(QStringLiteral("en"))},
         {print::nameLanguageValue(print::NameLanguage::Mongolian), t(QStringLiteral("mn"))}});
    language->setCurrentValue(print::nameLanguageValue(m_choice.names));
    connect(language, &ui::SelectBox::activated, this, [this](const QVariant &value) {
        m_choice.names = print::nameLanguageFromValue(value.toString())
                             .value_or(print::NameLanguage::Mongolian);
    });
    m_languageRow = m_panel->addRow(t(QStringLiteral("language")), language);

    m_pageRow = m_panel->addRow(t(QStringLiteral("print.page")),
                                makeCountField(print::kPageFieldLength, &print::ExamChoice::pages));
    m_pageRow->control()->setObjectName(QStringLiteral("pageCount"));
    m_mostNote = new ui::StyledLabel(ui::TextStyle::Subtitle2);
    m_mostNote->setObjectName(QStringLiteral("mostPages"));
    m_mostNote->setAlignment(Qt::AlignRight);
    m_mostNote->setColour(ui::Theme::instance().palette.errorDark);
    m_panel->column()->addWidget(m_mostNote);
    showFormats();
    showRows();
    showMostPages();
    setCentredContent(m_panel);

    m_download
        = makeFooterButton(QStringLiteral("print.download"), QStringLiteral("downloadButton"));
    connect(m_download, &ui::BigButton::clicked, this, &ExamPage::download);

    m_maker = new WorksheetMaker(
        context.api, context.random, generation::resourceServerOf(context.api), this);
    connect(m_maker, &WorksheetMaker::loadingPercentChanged, this, [this](int percent) {
        m_download->setProgress(percent > 0 ? std::optional<int>(percent) : std::nullopt);
    });

    m_fewer = new ui::ConfirmDialog(context.translator, this);
    m_fewer->setObjectName(QStringLiteral("fewerPagesDialog"));
    m_fewer->setTitle(t(QStringLiteral("print.fewerPagesTitle")));
    connect(m_fewer, &ui::ConfirmDialog::confirmed, this, [this] {
        m_fewer->close();
        save(std::exchange(m_waitingPdf, {}));
    });
    connect(m_fewer, &ui::ConfirmDialog::cancelled, this, [this] {
        m_fewer->close();
        m_waitingPdf.clear();
    });
}

void ExamPage::showFormats()
{
    m_choice.titleNote.clear();
    const QString language = m_context.translator.language();
    QList<ui::SelectOption> options{{QString(), t(QStringLiteral("print.noFormat"))}};
    for (const catalogue::CompetitionFormat &f :
         catalogue::CompetitionFormats::ofExercise(m_choice.key))
        options.append({f.id,
                        f.name(language) + QStringLiteral(" (")
                            + t(QStringLiteral("exercise.standard.") + f.standard)
                            + QLatin1Char(')')});
    m_format->setOptions(options);
    m_format->setCurrentIndex(0);
}

void ExamPage::chooseFormat(const QString &id)
{
    const catalogue::CompetitionFormat *format = catalogue::CompetitionFormats::byId(id);
    if (!format) {
        m_choice.titleNote.clear(); // a plain worksheet again, with the counts as they are
        return;
    }
    const print::NameLanguage names = m_choice.names;
    const print::ExamChoice chosen = formatExamChoice(*format);
    m_choice.titleNote = chosen.titleNote;
    m_choice.names = names;
    if (chosen.pages > 0)
        m_choice.pages = chosen.pages;
    if (chosen.digits > 0)
        m_choice.digits = chosen.digits;
    showCounts();
    showMostPages();
}

void ExamPage::showCounts()
{
    for (const auto &[row, count] :
         {std::pair{m_digitRow, m_choice.digits}, std::pair{m_pageRow, m_choice.pages}}) {
        if (auto *input = qobject_cast<ui::UnitInput *>(row->control()))
            input->lineEdit()->setText(QString::number(count));
    }
}

void ExamPage::showMostPages()
{
    const auto most = m_mostPages.constFind(m_choice.key);
    const bool known = most != m_mostPages.constEnd() && m_pageRow->isVisibleTo(m_panel);
    m_mostNote->setVisible(known);
    if (known)
        m_mostNote->setText(t(QStringLiteral("print.mostPages"),
                              {{QStringLiteral("pages"), QString::number(*most)}}));
}

ui::UnitInput *ExamPage::makeCountField(int maxLength, int print::ExamChoice::*count)
{
    auto *input = new ui::UnitInput;
    QLineEdit *edit = input->lineEdit();
    edit->setText(QString::number(m_choice.*count));
    connect(
        edit, &QLineEdit::textEdited, this, [this, edit, maxLength, count](const QString &typed) {
            // A refused text leaves the field showing the count it had.
            const int taken = print::typedCount(typed, maxLength).value_or(m_choice.*count);
            m_choice.*count = taken;
            const QString shown = QString::number(taken);
            if (shown != typed) {
                const int cursor = std::min(edit->cursorPosition(), int(shown.size()));
                edit->setText(shown);
                edit->setCursorPosition(cursor);
            }
        });
    return input;
}

void ExamPage::showRows()
{
    const QList<print::ExamRow> rows = print::examRows(m_choice.key);
    m_digitRow->setVisible(rows.contains(print::ExamRow::DigitCount));
    m_languageRow->setVisible(rows.contains(print::ExamRow::NameLanguage));
    m_pageRow->setVisible(rows.contains(print::ExamRow::PageCount));
}

void ExamPage::download()
{
    if (m_maker->busy())
        return;
    if (const std::optional<QString> refusal = print::examRefusal(m_choice)) {
        showError(t(*refusal));
        return;
    }
    if (!m_maker->make(m_choice, [this](const MadeWorksheet &made) { finish(made); }))
        return;
    m_download->setBusy(true);
}

void ExamPage::finish(const MadeWorksheet &made)
{
    m_download->setBusy(false);
    m_download->setProgress(std::nullopt);
    if (made.generationError) {
        const generation::GenerationError &error = *made.generationError;
        using Kind = generation::GenerationError::Kind;
        if (error.kind == Kind::Canceled)
            return; // the page has been left
        if (error.kind == Kind::Service && error.apiError) {
            reportFailure(*error.apiError);
            return;
        }
        qCWarning(lcExam) << "The worksheet's content could not be made:" << error.text;
        showError(t(QStringLiteral("error.generationFailed")));
        return;
    }
    if (!made.renderError.isEmpty()) {
        qCWarning(lcExam) << "The worksheet could not be drawn:" << made.renderError;
        showError(t(QStringLiteral("error.generationFailed")));
        return;
    }
    if (made.fewerPages()) {
        // The service holds no more: learnt, said on the page, and asked before saving.
        m_mostPages.insert(m_choice.key, made.pagesMade);
        showMostPages();
        if (made.pagesMade == 0) {
            showError(t(QStringLiteral("print.noPages")));
            return;
        }
        m_waitingPdf = made.pdf;
        m_fewer->setText(t(QStringLiteral("print.fewerPages"),
                           {{QStringLiteral("pages"), QString::number(made.pagesMade)},
                            {QStringLiteral("asked"), QString::number(made.pagesAsked)}}));
        m_fewer->open();
        return;
    }
    save(made.pdf);
}

void ExamPage::save(const QByteArray &pdf)
{
    const QString proposed
        = QDir(proposedSaveFolder())
              .filePath(print::documentFileName(m_choice.key, m_context.clock.now().date()));
    const QString path
        = m_context.host.chooseSaveFile(proposed, QStringLiteral("exam"), QStringLiteral("pdf"));
    if (path.isEmpty())
        return; // the dialog was cancelled: nothing is written
    if (const std::optional<SaveFailure> failed = saveWorksheet(path, pdf)) {
        qCWarning(lcExam) << "The worksheet was not saved:" << failed->detail;
        showError(t(QStringLiteral("print.errorSave")) + QLatin1Char('\n')
                  + t(reasonKey(failed->kind)));
        return;
    }
    showMessage(
        state::MessageType::Success,
        t(QStringLiteral("print.saved"), {{QStringLiteral("name"), QFileInfo(path).fileName()}}));
}

} // namespace lumivo::worksheets
