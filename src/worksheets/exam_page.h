#pragma once

#include "print/exam_rules.h"

#include "app/page.h"

namespace lumivo::ui {
class BigButton;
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
    WorksheetMaker *maker() const { return m_maker; }

    // What "Download" does: checks the counts, makes the document, asks where to save it.
    void download();

private:
    ui::UnitInput *makeCountField(int maxLength, int print::ExamChoice::*count);
    void showRows();
    void finish(const MadeWorksheet &made);
    void save(const QByteArray &pdf);

    print::ExamChoice m_choice;
    ui::SettingsPanel *m_panel = nullptr;
    ui::SelectBox *m_type = nullptr;
    ui::SettingRow *m_digitRow = nullptr;
    ui::SettingRow *m_languageRow = nullptr;
    ui::SettingRow *m_pageRow = nullptr;
    ui::BigButton *m_download = nullptr;
    WorksheetMaker *m_maker = nullptr;
};

} // namespace lumivo::worksheets
