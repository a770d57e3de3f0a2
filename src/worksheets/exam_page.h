#pragma once

#include "print/exam_rules.h"

#include "app/page.h"

#include <QHash>

namespace lumivo::ui {
class BigButton;
class ConfirmDialog;
class StyledLabel;
class SelectBox;
class SettingRow;
class SettingsPanel;
class UnitInput;
} // namespace lumivo::ui

namespace lumivo::worksheets {

class WorksheetMaker;
struct MadeWorksheet;

// /exercises/exam and /teacher/exam: the teacher picks a discipline and how much of it, and
// "Download" makes the worksheet and saves it where the user says.
class ExamPage : public app::Page
{
    Q_OBJECT
public:
    ExamPage(app::AppContext &context, QWidget *parent = nullptr);

    const print::ExamChoice &choice() const { return m_choice; }
    ui::BigButton *downloadButton() const { return m_download; }
    // Asks before a document of fewer pages than asked is saved.
    ui::ConfirmDialog *fewerPagesDialog() const { return m_fewer; }
    // The most pages the content service was seen to hold for the chosen discipline.
    ui::StyledLabel *mostPagesNote() const { return m_mostNote; }
    WorksheetMaker *maker() const { return m_maker; }

    // What "Download" does: checks the counts, makes the document, asks where to save it.
    void download();

private:
    ui::UnitInput *makeCountField(int maxLength, int print::ExamChoice::*count);
    void showRows();
    void finish(const MadeWorksheet &made);
    void save(const QByteArray &pdf);
    void showMostPages();

    // The competition formats of the chosen discipline; one sets the counts and the title line.
    void showFormats();
    void chooseFormat(const QString &id);
    void showCounts();

    print::ExamChoice m_choice;
    ui::SelectBox *m_format = nullptr;
    ui::SettingsPanel *m_panel = nullptr;
    ui::SelectBox *m_type = nullptr;
    ui::SettingRow *m_digitRow = nullptr;
    ui::SettingRow *m_languageRow = nullptr;
    ui::SettingRow *m_pageRow = nullptr;
    ui::BigButton *m_download = nullptr;
    WorksheetMaker *m_maker = nullptr;
    ui::ConfirmDialog *m_fewer = nullptr;
    ui::StyledLabel *m_mostNote = nullptr;
    QByteArray m_waitingPdf; // made, waiting for the teacher to take fewer pages
    // What the content service held, learnt from its answers: discipline → whole pages.
    QHash<QString, int> m_mostPages;
};

} // namespace lumivo::worksheets
