#pragma once

#include "net/api_logic.h"

#include <QJsonObject>
#include <QString>

#include <array>

namespace lumivo::accounts {

// The six boxes of the student code. Keys reach it from the whole window; the boxes never
// take typing themselves.
class StudentCodeEntry
{
public:
    static constexpr int kLength = 6;

    // A digit goes into the box at the cursor; the cursor moves right unless it is on the
    // last box, so a seventh digit overwrites the sixth.
    void typeDigit(QChar digit);
    // Blanks the box at the cursor when it holds a digit; otherwise blanks the box before it
    // and moves there. Nothing on the first box.
    void backspace();

    QChar box(int index) const { return m_boxes.at(index); }
    int cursor() const { return m_cursor; }
    // The six characters with the blanks at both ends removed.
    QString code() const;
    bool isComplete() const { return code().size() == kLength; }

private:
    std::array<QChar, kLength> m_boxes{' ', ' ', ' ', ' ', ' ', ' '};
    int m_cursor = 0;
};

// What the answer of SOFTWARE_STUDENT_LOGIN means to the add-student page.
struct StudentSignIn
{
    enum Kind { NoAnswer, Success, DeviceLimitReached, Failed } kind = NoAnswer;
    QJsonObject student; // the student record for "add/student" (Success)
    QString studentId;
    net::TokenPair tokens;
};

// `data` is the answer's data object; `character` the chosen avatar index.
StudentSignIn readStudentSignIn(const QJsonObject &data, int character);

// A student's id as the text key of its tokens (ids may arrive as numbers).
QString studentKey(const QJsonValue &id);

// The hidden code that opens the teacher sign-in from the add-student page: the key
// "teacherEntryCode" of the server settings file, then LUMIVO_TEACHER_ENTRY_CODE; six digits,
// 742586 unless set.
QString teacherEntryCode();
QString resolveTeacherEntryCode(const QJsonObject &file, const QString &environmentValue);
inline constexpr char kDefaultTeacherEntryCode[] = "742586";

// The avatar index a card starts with on the add-student page.
inline constexpr int kDefaultAvatarIndex = 2;

} // namespace lumivo::accounts
