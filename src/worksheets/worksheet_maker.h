#pragma once

#include "worksheet_document.h"

#include "generation/generation_error.h"
#include "generation/picture_loader.h"
#include "print/exam_rules.h"

#include <QObject>

#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace lumivo::net {
class Api;
}
namespace lumivo::state {
class RandomSource;
}
namespace lumivo::generation {
class ProblemGenerator;
}

namespace lumivo::worksheets {

// What became of one worksheet: the PDF bytes, or the generator's failure, or what went
// wrong while drawing. A discipline asked for by pages tells how many were asked and how
// many the content service held enough for: only whole pages are made, never a shorter
// document under the count asked.
struct MadeWorksheet
{
    QByteArray pdf;
    std::optional<generation::GenerationError> generationError;
    QString renderError;
    int pagesAsked = 0; // 0: not a document of pages
    int pagesMade = 0;
    bool fewerPages() const { return pagesMade < pagesAsked; }
    bool ok() const
    {
        return !generationError && renderError.isEmpty() && !(pagesAsked > 0 && pagesMade == 0);
    }
};

// Makes the worksheet of an exam choice: asks the generator for the problem in "pdf" mode,
// then draws the document on the thread pool so the window stays alive, page by page while
// later pictures still load (each picture fetched and decoded once, held compactly). One at
// a time. Destroying the maker (its page is left) stops the loading; a drawing under way runs
// out and its result is dropped.
class WorksheetMaker : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const MadeWorksheet &)>;

    WorksheetMaker(net::Api &api,
                   state::RandomSource &random,
                   const QString &resourceServer,
                   QObject *parent = nullptr);
    ~WorksheetMaker() override;

    // Starts making the document; `done` is called once, later. Returns false while busy.
    // The choice is taken as it is: the caller has checked it (examRefusal).
    bool make(const print::ExamChoice &choice, Done done);
    bool busy() const { return m_busy; }

Q_SIGNALS:
    void loadingPercentChanged(int percent);

private:
    void
    draw(const print::ExamChoice &choice, const generation::Problem &problem, MadeWorksheet made);
    void finish(const MadeWorksheet &made);

    QNetworkAccessManager *m_network; // before the generator, which is given it
    generation::ProblemGenerator *m_generator;
    QObject *m_feeder = nullptr; // the pictures of the drawing under way
    generation::LoadingPercent m_percent;
    Done m_done;
    bool m_busy = false;
};

} // namespace lumivo::worksheets
