#include "print_command.h"

#include "format_sheets.h"
#include "worksheet_file.h"
#include "worksheet_maker.h"

#include "catalogue/competition_formats.h"
#include "catalogue/exercise_catalog.h"
#include "generation/problem_generator.h"
#include "net/api_client.h"
#include "net/api_settings.h"
#include "net/secret_store.h"
#include "net/token_vault.h"
#include "state/random_source.h"
#include "state/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>

#include <cstdio>

namespace lumivo::worksheets {

namespace {

void say(const QString &line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
}

// A whole number from 1 to `most`, or nullopt.
std::optional<int> countArgument(const QString &text, int most)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= most ? std::optional<int>(value) : std::nullopt;
}

QString refusalText(const QString &key, const print::ExamChoice &choice)
{
    if (key == QLatin1String("print.errorEmptyDigit"))
        return QStringLiteral("%1 needs --digits N (1 to %2).")
            .arg(choice.key)
            .arg(print::kMaxDigits);
    if (key == QLatin1String("print.errorEmptyPage"))
        return QStringLiteral("%1 needs --pages N (1 to %2).")
            .arg(choice.key)
            .arg(print::kMaxPages);
    if (key == QLatin1String("print.errorDatePages"))
        return QStringLiteral("fictionalDates prints at most %1 pages.").arg(print::kMaxDatePages);
    return key;
}

} // namespace

std::optional<PrintCommand> parsePrintArguments(const QStringList &arguments, QString *error)
{
    error->clear();
    const bool byFormat = arguments.contains(QStringLiteral("--format"));
    if (!arguments.contains(QStringLiteral("--print")) && !byFormat)
        return std::nullopt;
    PrintCommand command;
    bool hasKey = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        const bool known
            = option == QLatin1String("--print") || option == QLatin1String("--format")
              || option == QLatin1String("--pages") || option == QLatin1String("--digits")
              || option == QLatin1String("--names") || option == QLatin1String("--out");
        if (!known) {
            *error = QStringLiteral("Unknown option %1.").arg(option);
            return std::nullopt;
        }
        if (i + 1 >= arguments.size()) {
            *error = QStringLiteral("%1 needs a value.").arg(option);
            return std::nullopt;
        }
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--print")) {
            command.choice.key = value;
            hasKey = true;
        } else if (option == QLatin1String("--format")) {
            const catalogue::CompetitionFormat *format = catalogue::CompetitionFormats::byId(value);
            if (!format) {
                *error = QStringLiteral("Unknown format \"%1\".").arg(value);
                return std::nullopt;
            }
            // The format decides the exercise, the pages and the title line.
            const print::NameLanguage names = command.choice.names;
            command.choice = formatExamChoice(*format);
            command.choice.names = names;
            hasKey = true;
        } else if (option == QLatin1String("--out")) {
            command.out = value;
        } else if (option == QLatin1String("--names")) {
            const std::optional<print::NameLanguage> names = print::nameLanguageFromValue(value);
            if (!names) {
                *error = QStringLiteral("--names takes mn or enAndCyrillic, not %1.").arg(value);
                return std::nullopt;
            }
            command.choice.names = *names;
        } else {
            const bool pages = option == QLatin1String("--pages");
            const int most = pages ? print::kMaxPages : print::kMaxDigits;
            const std::optional<int> count = countArgument(value, most);
            if (!count) {
                *error = QStringLiteral("%1 takes a whole number from 1 to %2, not %3.")
                             .arg(option)
                             .arg(most)
                             .arg(value);
                return std::nullopt;
            }
            (pages ? command.choice.pages : command.choice.digits) = *count;
        }
    }
    if (!hasKey || !catalogue::ExerciseCatalog::mainExercise(command.choice.key)) {
        *error = QStringLiteral("Unknown exercise \"%1\"; one of: %2.")
                     .arg(command.choice.key,
                          catalogue::ExerciseCatalog::mainKeys().join(QStringLiteral(", ")));
        return std::nullopt;
    }
    if (const std::optional<QString> refusal = print::examRefusal(command.choice)) {
        *error = refusalText(*refusal, command.choice);
        return std::nullopt;
    }
    if (command.out.isEmpty()) {
        *error = QStringLiteral("--out FILE.pdf is missing.");
        return std::nullopt;
    }
    return command;
}

int runPrintCommand(const PrintCommand &command)
{
    // A target that cannot be a file fails before anything is fetched.
    if (const std::optional<SaveFailure> unusable = unusableTarget(command.out)) {
        say(unusable->detail);
        return kPrintWriteFailed;
    }

    state::Store store;
    net::MemorySecretStore secrets;
    net::TokenVault vault(secrets);
    vault.load();
    net::ApiClient::Options options;
    options.settings = net::loadApiSettings();
    net::ApiClient api(store, vault, std::move(options));
    // The exam page's content queries go out without signing in.
    api.setCurrentPath(QStringLiteral("/teacher/exam"));
    state::RandomSource random;
    WorksheetMaker maker(api, random, generation::resourceServerOf(api));
    int lastPercent = -1;
    QObject::connect(&maker, &WorksheetMaker::loadingPercentChanged, [&lastPercent](int percent) {
        if (percent > 0 && percent / 10 != lastPercent / 10) {
            say(QStringLiteral("Loading pictures: %1%").arg(percent));
            lastPercent = percent;
        }
    });

    say(QStringLiteral("Making %1 ...").arg(command.choice.key));
    QEventLoop loop;
    MadeWorksheet made;
    maker.make(command.choice, [&](const MadeWorksheet &result) {
        made = result;
        loop.quit();
    });
    loop.exec();

    if (made.generationError) {
        const generation::GenerationError &failure = *made.generationError;
        const bool unreachable = failure.apiError && failure.apiError->transport
                                 && failure.apiError->transport->httpStatus == 0;
        say(unreachable
                ? QStringLiteral("The content service cannot be reached: %1").arg(failure.text)
                : QStringLiteral("The content could not be made: %1").arg(failure.text));
        return kPrintContentFailed;
    }
    if (!made.renderError.isEmpty()) {
        say(QStringLiteral("The document could not be made: %1").arg(made.renderError));
        return kPrintContentFailed;
    }
    if (made.fewerPages()) {
        if (made.pagesMade == 0) {
            say(QStringLiteral("The content service holds too little %1 content for one page.")
                    .arg(command.choice.key));
            return kPrintContentFailed;
        }
        say(QStringLiteral("The content service holds enough for %1 of the %2 pages asked: "
                           "saving %1 pages.")
                .arg(made.pagesMade)
                .arg(made.pagesAsked));
    }
    if (const std::optional<SaveFailure> failed = saveWorksheet(command.out, made.pdf)) {
        say(failed->detail);
        return kPrintWriteFailed;
    }
    const QString size = QStringLiteral("%1 KB").arg((made.pdf.size() + 1023) / 1024);
    say(QStringLiteral("Saved %1 (%2).")
            .arg(QDir::toNativeSeparators(QFileInfo(command.out).absoluteFilePath()),
                 made.fewerPages() ? QStringLiteral("%1 of %2 pages, %3")
                                         .arg(made.pagesMade)
                                         .arg(made.pagesAsked)
                                         .arg(size)
                                   : size));
    return made.fewerPages() ? kPrintFewerPages : kPrintDone;
}

} // namespace lumivo::worksheets
