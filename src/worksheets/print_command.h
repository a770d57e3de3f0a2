#pragma once

#include "print/exam_rules.h"

#include <QString>
#include <QStringList>

#include <optional>

// Printing a worksheet from the command line, without a window:
//   LumivoMemory --print <key> [--pages N] [--digits N] [--names mn|enAndCyrillic] --out FILE.pdf
//   LumivoMemory --format <format id> [--names mn|enAndCyrillic] --out FILE.pdf
// (a competition format's sheets, its name and times on every page's title line)
namespace lumivo::worksheets {

struct PrintCommand
{
    print::ExamChoice choice;
    QString out;
};

// Exit codes of the command.
enum PrintExit : int {
    kPrintDone = 0,
    kPrintBadArguments = 2,
    kPrintContentFailed = 3,
    kPrintWriteFailed = 4,
    // Saved, with fewer pages than asked: the content service held no more.
    kPrintFewerPages = 5,
};

// The command the arguments ask for; nullopt with an empty `error` when they do not ask to
// print, nullopt with a one-line reason when they ask wrongly.
std::optional<PrintCommand> parsePrintArguments(const QStringList &arguments, QString *error);

// Makes and saves the document, printing progress on stderr; needs a running Qt application
// (its event loop is entered here). Returns one of the exit codes.
int runPrintCommand(const PrintCommand &command);

} // namespace lumivo::worksheets
