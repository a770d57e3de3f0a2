#pragma once

#include "memo_view.h"

#include <QStringList>

class QScrollArea;

namespace lumivo::run {

class WordOverview;

// Random words in a school run: on the left the words of the current group in large boxes,
// on the right an overview of the first 100 words in columns of 10 that scrolls sideways to
// keep the group's column in view. Keys and the school arrows move the group; the arrows do
// not stop the metronome.
class SchoolWordsView : public MemoView
{
    Q_OBJECT
public:
    SchoolWordsView(const RunEnv &env,
                    const QStringList &words,
                    int groupSize,
                    double metronomeSeconds,
                    QWidget *parent = nullptr);

    int highlightStart() const { return m_start; }
    QScrollArea *overviewArea() const { return m_overviewArea; }
    // The words the group boxes show.
    QStringList groupWords() const;

    bool takeKey(QKeyEvent *event) override;
    bool highlightOn() const override { return true; }
    std::optional<rules::ArrowButtons> arrows() const override;
    void arrowClicked(SchoolFrame::Arrow which) override;

protected:
    bool nextGroupByBeat() override;

private:
    void moveTo(int start);

    QStringList m_words;
    int m_groupSize;
    int m_start = 0;
    QWidget *m_group;
    WordOverview *m_overview;
    QScrollArea *m_overviewArea;
};

} // namespace lumivo::run
