#!/usr/bin/env python3
"""Builds the interface translation tables and the key overview.

The strings below are the single source of the three tables in
assets/data/locales (en-us, mn-mn, kk-mn) and of tools/locales/keys.md.
Edit a text here, run this script, run check-locales.py, commit the outputs.

Each entry: (key, English, Mongolian, Kazakh, where it is shown).
A key without a full stop is a top-level key; "group.member" goes into the
group object. Placeholders are written {{name}} and must be the same in all
three languages; <email>...</email> and <resend>...</resend> mark the parts
of a text that the page draws as a link.
"""

import json
import pathlib
import sys

UNUSED = "not shown by any screen yet (kept so the three tables stay complete)"

STRINGS = [
    # ---- top level: short common words --------------------------------
    ("login", "Login", "Нэвтрэх", "Кіру", UNUSED),
    ("student", "student", "сурагч", "оқушы", "home page, button that leads to the students of this device"),
    ("graduated", "pro", "про", "про", "home page, button that leads to the e-mail sign-in of a pro user"),
    ("back", "Back", "Буцах", "Артқа", UNUSED),
    ("code", "Code", "Код", "Код", "students page (student cards) and profile page: caption before the student code"),
    ("deleteStudent", "delete student", "сурагч устгах", "оқушыны өшіру", "students page, title of the remove-student confirmation (shown in capitals)"),
    ("yes", "yes", "тийм", "иә", "every confirmation dialog; settings page, timer choice"),
    ("no", "no", "үгүй", "жоқ", "every confirmation dialog; settings page, timer choice"),
    ("addStudent", "Add student", "Сурагч нэмэх", "Оқушы қосу", "students page (add card) and add-student page title"),
    ("confirm", "Confirm", "Баталгаажуулах", "Растау", "run page, finish confirmation title; registration confirmation page, button"),
    ("school", "School", "Сургууль", "Мектеп", "settings page title and run of a school student, e.g. Images (School)"),
    ("chooseStudent", "Choose student", "Сурагч сонгох", "Оқушыны таңдау", "students page title"),
    ("deleteStudentDesc", "Are you sure to delete student {{studentFirstName}}?",
     "Та {{studentFirstName}} сурагчийг устгахдаа итгэлтэй байна уу?",
     "{{studentFirstName}} есімді оқушыны өшіруге сенімдісіз бе?",
     "students page, text of the remove-student confirmation"),
    ("sound", "Sound", "Дуу", "Дыбыс", UNUSED),
    ("language", "Language", "Хэл", "Тіл", "profile page (language row); settings page of names and faces; print page"),
    ("mn", "Mongol", "Монгол", "Моңғол", "settings page of names and faces and print page: language of the names"),
    ("en", "English", "Англи", "Ағылшын", "settings page of names and faces and print page: language of the names"),
    ("cyrillic", "Cyrillic", "Кирилл", "Кирилл", "settings page of names and faces and print page: language of the names"),
    ("notifications", "Notifications", "Мэдэгдэл", "Хабарламалар", "profile page row and notifications page title"),
    ("deleteNotification", "Delete notification", "Мэдэгдэл устгах", "Хабарламаны өшіру", "notifications page, title of the delete confirmation (shown in capitals)"),
    ("confirmDeleteNotification", "Are you sure you want to delete the notification?",
     "Та энэ мэдэгдлийг устгахдаа итгэлтэй байна уу?",
     "Бұл хабарламаны өшіруге сенімдісіз бе?",
     "notifications page, text of the delete confirmation"),
    ("noNotification", "You have no notifications yet", "Танд одоогоор мэдэгдэл ирээгүй байна", "Сізде әзірге хабарлама жоқ", "notifications page, empty list"),
    ("close", "Close", "Хаах", "Жабу", "message dialog button; notice dialog; profile page sign-out button (teacher, pro)"),
    ("finish", "Finish", "Дуусгах", "Аяқтау", "run page, footer button during memorisation, recall and result"),
    ("retry", "Retry", "Дахин оролдох", "Қайталау", UNUSED),
    ("problem", "Problem", "Даалгавар", "Тапсырма", UNUSED),
    ("monday", "Monday", "Даваа", "Дүйсенбі", UNUSED),
    ("tuesday", "Tuesday", "Мягмар", "Сейсенбі", UNUSED),
    ("wednesday", "Wednesday", "Лхагва", "Сәрсенбі", UNUSED),
    ("thursday", "Thursday", "Пүрэв", "Бейсенбі", UNUSED),
    ("friday", "Friday", "Баасан", "Жұма", UNUSED),
    ("saturday", "Saturday", "Бямба", "Сенбі", UNUSED),
    ("sunday", "Sunday", "Ням", "Жексенбі", UNUSED),
    ("continue", "Continue", "Үргэлжлүүлэх", "Жалғастыру", "add-student page, student code recovery, teacher sign-in, password recovery and new password pages: main button"),
    ("updating", "Updating...", "Шинэчилж байна...", "Жаңартылуда...", "self-update (the update runs silently, so no screen shows it)"),
    ("success", "Success", "Амжилттай", "Сәтті", "message dialog title for a success; end of a peg drill"),
    ("failed", "Failed!", "Амжилтгүй!", "Сәтсіз!", "message dialog title for an error"),
    ("enterPin", "Enter your PIN code", "ПИН кодоо оруулна уу", "ПИН кодты енгізіңіз", UNUSED),
    ("doExercise", "Practice", "Дасгал хийх", "Жаттығу жасау", "peg table page, button that starts a peg drill"),
    ("row", "Row", "Мөр", "Қатар", "run page: row captions of digit grids, spoken numbers and school image rows (Row 01)"),

    # ---- error: server and validation errors --------------------------
    ("error.error", "Error", "Алдаа", "Қате", "error message for the server error code \"name\""),
    ("error.numbers", "Please enter numbers only!", "Зөвхөн тоо оруулна уу!", "Тек сан енгізіңіз!", UNUSED),
    ("error.minMaxDigit", "Please enter a number of digits within the allowed range!",
     "Цифрийн тоог зөвшөөрөгдсөн хүрээнд оруулна уу!",
     "Цифр санын рұқсат етілген аралықта енгізіңіз!", UNUSED),
    ("error.answerLimit", "You have reached the maximum number of answers!",
     "Та хариултын дээд хязгаарт хүрсэн байна!",
     "Сіз жауаптардың ең көп санына жеттіңіз!", UNUSED),
    ("error.dividerDigit", "The number of digits must be divisible by the group size!",
     "Цифрийн тоо бүлгийн хэмжээнд хуваагдах ёстой!",
     "Цифр саны топ өлшеміне бөлінуі керек!", UNUSED),
    ("error.wrongStudentCode", "The code you entered is incorrect!", "Таны оруулсан код буруу байна!", "Сіз енгізген код қате!", "add-student page, code shorter than six digits"),
    ("error.notFound", "The value you entered was not found!", "Таны оруулсан утга олдсонгүй!", "Сіз енгізген мән табылмады!", "error message for the server error NOT_FOUND (e.g. unknown student code)"),
    ("error.badCode", "The code you entered is incorrect!", "Таны оруулсан код буруу байна!", "Сіз енгізген код қате!", "error message for the server errors wrongCode and BAD_CODE (registration confirmation, new password)"),
    ("error.badCredentials", "Incorrect email or password!", "Имэйл хаяг эсвэл нууц үг буруу байна!", "Электрондық пошта немесе құпия сөз қате!", "sign-in page and teacher sign-in, wrong e-mail or password"),
    ("error.alreadyRegistered", "You have already registered!", "Та аль хэдийн бүртгүүлсэн байна!", "Сіз бұрын тіркелгенсіз!", "registration page, e-mail already in use"),
    ("error.notRegistered", "We couldn\u2019t find your account. Please sign up first!",
     "Таны бүртгэл олдсонгүй. Эхлээд бүртгүүлнэ үү!",
     "Тіркелгіңіз табылмады. Алдымен тіркеліңіз!",
     "password recovery page, unknown e-mail address"),
    ("error.invalidCode", "We couldn\u2019t find your account. Please sign up first!",
     "Таны бүртгэл олдсонгүй. Эхлээд бүртгүүлнэ үү!",
     "Тіркелгіңіз табылмады. Алдымен тіркеліңіз!",
     "error message for the server error INVALID_CODE"),
    ("error.notActivated", "Your account has not been verified!", "Таны бүртгэл баталгаажаагүй байна!", "Тіркелгіңіз расталмаған!", "sign-in page, account not yet confirmed"),
    ("error.codeExpired", "The code you entered has expired!", "Таны оруулсан кодын хугацаа дууссан байна!", "Сіз енгізген кодтың мерзімі өтіп кеткен!", "registration confirmation and new password pages, expired code"),
    ("error.unauthorized", "You do not have permission!", "Танд эрх байхгүй байна!", "Сізде рұқсат жоқ!", "error message for the server error UNAUTHORIZED"),
    ("error.unauthenticated", "No account found with the provided information.",
     "Оруулсан мэдээллээр бүртгэл олдсонгүй.",
     "Берілген мәліметтер бойынша тіркелгі табылмады.",
     "student code recovery page: invalid address or recovery failed"),
    ("error.internal", "An error occurred, please try again.", "Алдаа гарлаа, дахин оролдоно уу.", "Қате орын алды, қайталап көріңіз.", "error message for the server error \"internal\""),
    ("error.NOT_FOUND", "The value you entered was not found!", "Таны оруулсан утга олдсонгүй!", "Сіз енгізген мән табылмады!", "spare spelling of error.notFound (the error reporter uses error.notFound)"),
    ("error.checkInternet", "Please check your internet connection.", "Интернэт холболтоо шалгана уу.", "Интернет байланысын тексеріңіз.", "offline notice that replaces the sign-in, registration, student and notifications pages"),
    ("error.checkEmail", "Please check your email.", "Имэйлээ шалгана уу.", "Электрондық поштаңызды тексеріңіз.", UNUSED),
    ("error.wrongPin", "The PIN code you entered is incorrect!", "Таны оруулсан ПИН код буруу байна!", "Сіз енгізген ПИН код қате!", UNUSED),
    ("error.pageNotFound", "This page does not exist.", "Ийм хуудас байхгүй байна.", "Мұндай бет жоқ.", "the page shown for a path that leads nowhere"),
    ("error.noConnection", "Could not connect to the server. Please check your internet connection and try again.",
     "Сервертэй холбогдож чадсангүй. Интернэт холболтоо шалгаад дахин оролдоно уу.",
     "Серверге қосылу мүмкін болмады. Интернет байланысын тексеріп, қайталап көріңіз.",
     "any page that asks the server: the connection could not be made"),
    ("error.timeout", "The server did not answer in time. Please try again.",
     "Сервер хугацаандаа хариу өгсөнгүй. Дахин оролдоно уу.",
     "Сервер уақытында жауап бермеді. Қайталап көріңіз.",
     "any page that asks the server: no answer within the time limit"),
    ("error.serverError", "Something went wrong on the server. Please try again later.",
     "Сервер дээр алдаа гарлаа. Түр хүлээгээд дахин оролдоно уу.",
     "Серверде қате шықты. Біраздан соң қайталап көріңіз.",
     "any page that asks the server: the server answered with a failure or an unreadable answer"),
    ("error.missingEmail", "The e-mail address is missing. Please start again.",
     "Имэйл хаяг алга байна. Эхнээс нь дахин эхлүүлнэ үү.",
     "Электрондық пошта мекенжайы жоқ. Басынан қайта бастаңыз.",
     "registration confirmation and new password pages opened without an address"),
    ("error.incompleteLink", "The sign-in link is incomplete. Please sign in again.",
     "Нэвтрэх холбоос дутуу байна. Дахин нэвтэрнэ үү.",
     "Кіру сілтемесі толық емес. Қайта кіріңіз.",
     "browser sign-in landing page opened without the fields of the link"),
    ("error.generationFailed", "The exercise could not be prepared. Please try again.",
     "Дасгалыг бэлтгэж чадсангүй. Дахин оролдоно уу.",
     "Жаттығуды дайындау мүмкін болмады. Қайталап көріңіз.",
     "settings page: a picture or the content of the exercise could not be loaded"),
    ("error.runUnreadable", "This exercise cannot be shown: its content is missing. Go back and press Start again.",
     "Энэ дасгалыг харуулах боломжгүй: агуулга нь алга байна. Буцаад \"Эхлэх\" товчийг дахин дарна уу.",
     "Бұл жаттығуды көрсету мүмкін емес: мазмұны жоқ. Артқа оралып, \"Бастау\" түймесін қайта басыңыз.",
     "run page opened from an old link or without the exercise's content"),
    ("error.runNotReady", "Running this exercise is not available in this version yet.",
     "Энэ дасгалыг энэ хувилбарт хараахан гүйцэтгэх боломжгүй байна.",
     "Бұл жаттығуды осы нұсқада әлі орындау мүмкін емес.",
     "run page of an exercise whose memorisation and recall are not built yet"),

    # ---- validation: texts under form fields --------------------------
    ("validation.empty", "This field cannot be empty!", "Энэ талбарыг хоосон орхиж болохгүй!", "Бұл өріс бос болмауы керек!", "sign-in, registration, confirmation and password recovery forms"),
    ("validation.email", "Incorrect email!", "Имэйл хаяг буруу байна!", "Электрондық пошта мекенжайы қате!", "sign-in, registration, password recovery and teacher sign-in forms"),
    ("validation.password", "Enter your password", "Нууц үгээ оруулна уу", "Құпия сөзді енгізіңіз", "teacher sign-in form, empty password"),
    ("validation.passwordMismatch", "Password did not match", "Нууц үг таарахгүй байна", "Құпия сөздер сәйкес келмейді", "registration and new password forms"),
    ("validation.min8", "Your password must be at least 8 digits long!",
     "Нууц үг хамгийн багадаа 8 тэмдэгттэй байх ёстой!",
     "Құпия сөз кемінде 8 таңбадан тұруы керек!",
     "registration and new password forms"),

    # ---- result -------------------------------------------------------
    ("result.correct", "Correct", "Зөв", "Дұрыс", UNUSED),
    ("result.wrong", "Wrong", "Буруу", "Қате", UNUSED),
    ("result.time", "Time", "Хугацаа", "Уақыт", UNUSED),
    ("result.correctAnswer", "Correct answer", "Зөв хариулт", "Дұрыс жауап", UNUSED),
    ("result.myAnswer", "My answer", "Миний хариулт", "Менің жауабым", UNUSED),

    # ---- auth: sign-in, registration, students ------------------------
    ("auth.chooseAvatar", "Choose your avatar", "Аватараа сонгоно уу", "Аватарыңызды таңдаңыз", "add-student page"),
    ("auth.enterStudentCode", "Enter your student code", "Сурагчийн кодоо оруулна уу", "Оқушы кодыңызды енгізіңіз", "add-student page"),
    ("auth.forgot", "Forgot", "Кодоо мартсан уу", "Кодты ұмыттыңыз ба", "add-student page, link to the student code recovery (a question mark follows)"),
    ("auth.email", "Email", "Имэйл", "Электрондық пошта", "sign-in, registration, password recovery, student code recovery and teacher sign-in forms"),
    ("auth.password", "Password", "Нууц үг", "Құпия сөз", "sign-in, registration and teacher sign-in forms"),
    ("auth.forgotPassword", "Forgot password", "Нууц үгээ мартсан", "Құпия сөзді ұмыттым", "sign-in page link; password recovery and new password page titles"),
    ("auth.login", "Login", "Нэвтрэх", "Кіру", "sign-in page title and button; registration page link"),
    ("auth.logout", "Log out", "Гарах", "Шығу", UNUSED),
    ("auth.register", "Register", "Бүртгүүлэх", "Тіркелу", "registration page title and button; sign-in page link"),
    ("auth.loginWith", "Login with", "Дараахаар нэвтрэх", "Келесі арқылы кіру", UNUSED),
    ("auth.notRegistered", "Not registered?", "Бүртгэлгүй юү?", "Тіркелмегенсіз бе?", "sign-in page footer line"),
    ("auth.name", "Your name", "Таны нэр", "Сіздің атыңыз", "registration form"),
    ("auth.repeatPassword", "Repeat password", "Нууц үгээ давтана уу", "Құпия сөзді қайталаңыз", "registration form"),
    ("auth.alreadyRegistered", "Already registered", "Бүртгэлтэй бол", "Тіркелген болсаңыз", "registration page footer line (followed by the Login link)"),
    ("auth.successAddStudent", "Student code {{studentCode}} was successfully registered",
     "{{studentCode}} кодтой сурагч амжилттай бүртгэгдлээ",
     "{{studentCode}} коды бар оқушы сәтті тіркелді",
     "add-student page, success message"),
    ("auth.loginError", "Login error", "Нэвтрэхэд алдаа гарлаа", "Кіру кезінде қате шықты", "add-student page, server gave no answer"),
    ("auth.deviceRegistered", "This device has been registered successfully.", "Энэ төхөөрөмж амжилттай бүртгэгдлээ.", "Бұл құрылғы сәтті тіркелді.", UNUSED),
    ("auth.deviceLimitReached", "Device limit exceeded. Login is not available",
     "Төхөөрөмжийн хязгаар хэтэрсэн. Нэвтрэх боломжгүй байна",
     "Құрылғылар саны шектен асты. Кіру мүмкін емес",
     "sign-in page, add-student page and teacher sign-in: too many devices"),
    ("auth.malformedDevice", "Invalid device information. Please restart the application and try again.",
     "Төхөөрөмжийн мэдээлэл буруу байна. Програмаа хаагаад дахин нээж оролдоно уу.",
     "Құрылғы туралы мәлімет қате. Бағдарламаны қайта іске қосып, қайталап көріңіз.",
     UNUSED),
    ("auth.recoverStudentId", "Recover student ID", "Сурагчийн код сэргээх", "Оқушы кодын қалпына келтіру", "student code recovery page title"),
    ("auth.teacherLogin", "Teacher login", "Багшаар нэвтрэх", "Мұғалім ретінде кіру", "teacher sign-in page title"),
    ("auth.registerConfirm", "Confirm register", "Бүртгэл баталгаажуулах", "Тіркелуді растау", "registration confirmation page title"),
    ("auth.successRegister", "You have successfully registered. Please log in using your username and password!",
     "Та амжилттай бүртгүүллээ. Нэвтрэх нэр болон нууц үгээрээ нэвтэрнэ үү!",
     "Сіз сәтті тіркелдіңіз. Пайдаланушы атыңыз бен құпия сөзіңіз арқылы кіріңіз!",
     "registration confirmation page, success message"),
    ("auth.studentSignedOut", "The sign-in of {{studentFirstName}} has ended, so the student was removed from this device. Add the student again with the student code.",
     "{{studentFirstName}} сурагчийн нэвтрэлт дууссан тул энэ төхөөрөмжөөс хасагдлаа. Сурагчийн кодоор дахин нэмнэ үү.",
     "{{studentFirstName}} оқушының кіруі аяқталды, сондықтан ол осы құрылғыдан алынды. Оқушы кодымен қайта қосыңыз.",
     "any page: the server refused a student's sign-in and the student left the device"),
    ("auth.switchUsers", "Switch users", "Хэрэглэгч солих", "Пайдаланушыны ауыстыру", "profile page of a student, footer button"),

    # ---- forgotConfirm: e-mail codes ------------------------------------
    ("forgotConfirm.text",
     "A verification code has been sent to your email address <email>{{email}}</email>. Please check your inbox!",
     "Таны <email>{{email}}</email> имэйл хаяг руу баталгаажуулах код илгээлээ. Ирсэн захидлаа шалгана уу!",
     "Растау коды <email>{{email}}</email> электрондық пошта мекенжайыңызға жіберілді. Кіріс жәшігіңізді тексеріңіз!",
     "registration confirmation and new password pages"),
    ("forgotConfirm.verificationCode", "Verification code", "Баталгаажуулах код", "Растау коды", "registration confirmation and new password pages, code field"),
    ("forgotConfirm.newPassword", "New Password", "Шинэ нууц үг", "Жаңа құпия сөз", "new password page"),
    ("forgotConfirm.newPasswordConfirm", "Confirm new password", "Шинэ нууц үгээ давтана уу", "Жаңа құпия сөзді растаңыз", "new password page"),
    ("forgotConfirm.successChangePassword",
     "Your password has been successfully changed. Please log in using your username and new password!.",
     "Таны нууц үг амжилттай солигдлоо. Нэвтрэх нэр болон шинэ нууц үгээрээ нэвтэрнэ үү!",
     "Құпия сөзіңіз сәтті өзгертілді. Пайдаланушы атыңыз бен жаңа құпия сөзіңіз арқылы кіріңіз!",
     "new password page, success message"),
    ("forgotConfirm.resendText",
     "If the verification code hasn\u2019t arrived, <resend>click here</resend> {{ time }} to resend it!",
     "Баталгаажуулах код ирээгүй бол <resend>энд дарж</resend> {{ time }} дахин авна уу!",
     "Растау коды келмесе, <resend>осында басып</resend> {{ time }} қайта жіберіңіз!",
     "registration confirmation page, resend line with its countdown"),
    ("forgotConfirm.restoreCode", "Please check your email address!", "Имэйл хаягаа шалгана уу!", "Электрондық пошта мекенжайыңызды тексеріңіз!", "student code recovery page, success message"),

    # ---- contact ------------------------------------------------------
    ("contact.contact", "Contact", "Холбоо барих", "Байланыс", "profile page row and contact page title"),
    ("contact.phoneNumber", "Phone number", "Утасны дугаар", "Телефон нөмірі", "contact page"),
    ("contact.email", "Email", "Имэйл", "Электрондық пошта", "contact page"),
    ("contact.facebook", "Facebook", "Facebook", "Facebook", "contact page"),

    # ---- help ---------------------------------------------------------
    ("help.help", "Help", "Тусламж", "Көмек", "profile page row (pro user) and help page title"),
    ("help.help2", "How can I submit feedback?", "Санал хүсэлтээ хэрхэн илгээх вэ?", "Пікір-ұсынысты қалай жіберуге болады?", "help page, question"),
    ("help.help2Answer",
     "You may send your feedback through the Messenger of the Lumivo Math official Facebook page.",
     "Та санал хүсэлтээ Lumivo Math-ын албан ёсны Facebook хуудасны Messenger-ээр илгээх боломжтой.",
     "Пікір-ұсыныстарыңызды Lumivo Math ресми Facebook парақшасының Messenger-і арқылы жібере аласыз.",
     "help page, answer"),

    # ---- exercise: exercise names and run texts -----------------------
    ("exercise.welcome", "Welcome", "Тавтай морил", "Қош келдіңіз", "exercises page header"),
    ("exercise.randomWords", "Random Words", "Санамсаргүй үг", "Кездейсоқ сөздер", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.randomNumbers", "Random Numbers", "Санамсаргүй тоо", "Кездейсоқ сандар", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.randomImages", "Images", "Зураг", "Суреттер", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.abstractImages", "Abstract Images", "Хийсвэр зураг", "Абстрактілі суреттер", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.speedCards", "Speed Cards", "Хурдан хөзөр", "Жылдам карталар", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.randomCards", "Random Cards", "Санамсаргүй хөзөр", "Кездейсоқ карталар", "exercise name: exercises page, settings page, run page, print page"),
    ("exercise.namesAndFaces", "Name and Faces", "Нэр ба царай", "Есімдер мен бет-бейнелер", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.fictionalDates", "Fictional Dates", "Зохиомол огноо", "Ойдан шығарылған даталар", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.binaryNumbers", "Binary Numbers", "Хоёртын тоо", "Екілік сандар", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.spokenNumbers", "Spoken Numbers", "Сонсгосон тоо", "Айтылған сандар", "exercise name: exercises page, level ladder, settings page, run page, print page"),
    ("exercise.nailWords", "Peg System", "Адилтгах үгийн систем", "Тірек сөздер жүйесі", "exercises page, peg tile; peg list and group pages title"),
    ("exercise.printDoc", "Print Document", "Баримт хэвлэх", "Құжатты басып шығару", "exercises page, teacher's print tile; print page title"),
    ("exercise.start", "Start", "Эхлэх", "Бастау", "settings page, button that starts a run"),
    ("exercise.level", "Level {{level}}", "{{level}}-р түвшин", "{{level}}-деңгей", "level ladder tiles; settings page title; level-passed dialog"),
    ("exercise.exerciseSettings", "Exercise settings", "Дасгалын тохиргоо", "Жаттығу баптаулары", "settings page and print page, title of the settings panel"),
    ("exercise.player", "Athlete", "Тамирчин", "Спортшы", "level ladder, free practice tile; settings page title"),
    ("exercise.confirmFinish", "Are you sure you want to finish?", "Та дуусгахдаа итгэлтэй байна уу?", "Аяқтауға сенімдісіз бе?", "run page, finish confirmation"),
    ("exercise.instantMemory", "Instant memory", "Шууд сэргээн санах", "Бірден еске түсіру", "run page, button during the pause that goes straight to recall"),
    ("exercise.memoTime", "Time used for memorization", "Цээжлэхэд зарцуулсан хугацаа", "Жаттауға жұмсалған уақыт", "run page, result board"),
    ("exercise.memoGivenTime", "Time limit", "Хугацааны хязгаар", "Уақыт шегі", "run page, result board"),
    ("exercise.recallTime", "Time used for recall", "Сэргээн санахад зарцуулсан хугацаа", "Еске түсіруге жұмсалған уақыт", "run page, result board"),
    ("exercise.recallGivenTime", "Time limit", "Хугацааны хязгаар", "Уақыт шегі", "run page, result board"),
    ("exercise.correct", "Correct", "Зөв", "Дұрыс", "run page, result board"),
    ("exercise.answered", "Answered", "Хариулсан", "Жауап берілген", "run page, result board"),
    ("exercise.total", "Total", "Нийт", "Барлығы", "run page, result board"),
    ("exercise.point", "Point", "Оноо", "Ұпай", "run page, result board"),
    ("exercise.congratulations", "Congratulations!", "Баяр хүргэе!", "Құттықтаймыз!", UNUSED),
    ("exercise.levelPassed", "You passed the level!", "Та түвшинг давлаа!", "Сіз деңгейден өттіңіз!", UNUSED),

    # ---- settings: settings page and key hints ------------------------
    ("settings.highlightWord", "Highlight words", "Тодруулах үг", "Белгіленетін сөздер", UNUSED),
    ("settings.wordCount", "Words count", "Үгийн тоо", "Сөз саны", "settings page of random words"),
    ("settings.timer", "Timer", "Цаг хэмжигч", "Таймер", "settings page, every exercise (free practice)"),
    ("settings.givenTime", "Time limit", "Хугацааны хязгаар", "Уақыт шегі", "settings page, time menu"),
    ("settings.metronome", "Metronome", "Метроном", "Метроном", "settings page, metronome field"),
    ("settings.rowLength", "Row length", "Мөрийн урт", "Қатар ұзындығы", "settings page of images (school)"),
    ("settings.min", "min", "мин", "мин", "settings page, time choices (5 min)"),
    ("settings.sec", "sec", "сек", "сек", "settings page, speed choices and metronome unit"),
    ("settings.line", "Separation line", "Тусгаарлах зураас", "Бөлу сызығы", "settings page of random and binary numbers"),
    ("settings.highlightCount", "Highlight count", "Тодруулах тоо", "Белгілеу саны", "settings page of random words, random and binary numbers"),
    ("settings.memoCount", "Numbers to memorize", "Цээжлэх цифрийн тоо", "Жатталатын цифр саны", "settings page of random and binary numbers"),
    ("settings.imageCount", "Images to memorize", "Цээжлэх зургийн тоо", "Жатталатын сурет саны", "settings page of images and abstract images"),
    ("settings.cardCount", "Cards to memorize", "Цээжлэх хөзрийн тоо", "Жатталатын карта саны", "settings page of speed cards and random cards"),
    ("settings.faceCount", "Faces to memorize", "Цээжлэх царайны тоо", "Жатталатын бет-бейне саны", "settings page of names and faces"),
    ("settings.digitCount", "Numbers to memorize", "Цээжлэх цифрийн тоо", "Жатталатын цифр саны", "settings page of spoken numbers"),
    ("settings.highlightCard", "Group cards", "Хөзрийг бүлэглэх", "Карталарды топтау", "settings page of speed cards and random cards"),
    ("settings.memory", "Memory", "Цээжлэх", "Жаттау", "settings page of cards, layout while memorising"),
    ("settings.answer", "Recall", "Сэргээн санах", "Еске түсіру", "settings page of cards, filling order while recalling"),
    ("settings.leftToRight", "Left to right", "Зүүнээс баруун тийш", "Солдан оңға", "settings page of cards"),
    ("settings.rightToLeft", "Right to left", "Баруунаас зүүн тийш", "Оңнан солға", "settings page of cards"),
    ("settings.fromFirst", "Start to end", "Эхнээс төгсгөл рүү", "Басынан соңына", "settings page of cards"),
    ("settings.fromLast", "End to start", "Төгсгөлөөс эхлэл рүү", "Соңынан басына", "settings page of cards"),
    ("settings.highlightDate", "Highlight date", "Тодруулах огноо", "Белгіленетін даталар", "settings page of fictional dates"),
    ("settings.count", "Count", "Тоо", "Саны", "settings page of fictional dates; print page (spoken numbers)"),
    ("settings.voice", "Voice", "Дуу хоолой", "Дауыс", "settings page of spoken numbers"),
    ("settings.male", "Male", "Эрэгтэй", "Ер", "settings page of spoken numbers"),
    ("settings.female", "Female", "Эмэгтэй", "Әйел", "settings page of spoken numbers"),
    ("settings.digitSpeed", "Speed", "Хурд", "Жылдамдық", "settings page of spoken numbers"),
    ("settings.previous", "Previous", "Өмнөх", "Алдыңғы", "key hints (left arrow)"),
    ("settings.next", "Next", "Дараах", "Келесі", "key hints (right arrow); peg drill, button under study cards"),
    ("settings.navigate", "Navigate", "Шилжих", "Жылжу", "settings page, key help overlay (arrow keys)"),
    ("settings.backToStart", "Back to start", "Эхэнд буцах", "Басына оралу", "settings page, key help overlay (space bar)"),

    # ---- pegSystem: peg pages and drills ------------------------------
    ("pegSystem.nailNumbers", "100 Peg Words", "100 адилтгах үг", "100 тірек сөз", "peg list, group page, peg table page and drill titles"),
    ("pegSystem.nailCards", "Card Pegs", "Хөзрийн адилтгах үг", "Карталардың тірек сөздері", "peg list, peg table page and drill titles"),
    ("pegSystem.nailBinaryNumbers", "Binary Numers", "Хоёртын тоо", "Екілік сандар", "peg list, binary group tile"),
    ("pegSystem.nailAbstractImages", "Abstract Images", "Хийсвэр зураг", "Абстрактілі суреттер", "peg list, peg table page and drill titles"),
    ("pegSystem.nailNumbersName", "Random Numbers(noun)", "Санамсаргүй тоо (нэр)", "Кездейсоқ сандар (есім)", "number peg group page, peg table page and drill titles"),
    ("pegSystem.nailNumbersVerb", "Random Numbers(verb)", "Санамсаргүй тоо (үйл үг)", "Кездейсоқ сандар (етістік)", "number peg group page, peg table page and drill titles"),
    ("pegSystem.nailBinaryNumbersName", "Binary Numbers(noun)", "Хоёртын тоо (нэр)", "Екілік сандар (есім)", "binary peg group page, peg table page and drill titles"),
    ("pegSystem.nailBinaryNumbersNoun", "Binary Numbers(stuff)", "Хоёртын тоо (эд зүйл)", "Екілік сандар (заттар)", "binary peg group page, peg table page and drill titles"),
    ("pegSystem.nailBinaryNumbersVerb", "Binary Numbers(verb)", "Хоёртын тоо (үйл үг)", "Екілік сандар (етістік)", "binary peg group page, peg table page and drill titles"),
    ("pegSystem.prevWord", "Previous word", "Өмнөх үг", "Алдыңғы сөз", "peg table page, word card overlay key hint"),
    ("pegSystem.nextWord", "Next word", "Дараах үг", "Келесі сөз", "peg table page, word card overlay key hint"),
    ("pegSystem.skip", "Skip", "Алгасах", "Өткізіп жіберу", "peg drill, link under a typed-answer question"),
    ("pegSystem.congra", "Congratulations", "Баяр хүргэе", "Құттықтаймыз", "peg drill, message when the drill is finished"),
    ("pegSystem.word", "Word", "Үг", "Сөз", "peg drill and peg table overlay, number peg card (right half)"),
    ("pegSystem.number", "Number", "Тоо", "Сан", "peg drill and peg table overlay, number peg card (left half)"),

    # ---- print: worksheet printing ------------------------------------
    ("print.errorEmptyDigit", "Please enter your number of digits!", "Цифрийн тоогоо оруулна уу!", "Цифр санын енгізіңіз!", "print page, spoken numbers without a digit count"),
    ("print.errorEmptyPage", "Please enter your page count!", "Хуудасны тоогоо оруулна уу!", "Бет санын енгізіңіз!", "print page, no page count"),
    ("print.page", "Page", "Хуудас", "Бет", "print page, page count row"),
    ("print.type", "Exercise type", "Дасгалын төрөл", "Жаттығу түрі", "print page, exercise choice"),
    ("print.download", "Download", "Татах", "Жүктеп алу", "print page, button that makes and saves the PDF"),
]

LANGUAGES = {"en-us": 1, "mn-mn": 2, "kk-mn": 3}


def build_table(column):
    table = {}
    for entry in STRINGS:
        key, text = entry[0], entry[column]
        if "." in key:
            group, member = key.split(".", 1)
            table.setdefault(group, {})[member] = text
        else:
            table[key] = text
    return table


def escape_cell(text):
    return text.replace("|", "\\|").replace("<", "&lt;").replace(">", "&gt;")


def build_overview():
    lines = [
        "# Interface texts",
        "",
        "Every key of the translation tables in `assets/data/locales` (en-us, mn-mn, kk-mn),",
        "its English text and where the application shows it. Generated by `build-locales.py`;",
        "edit the strings there, not here.",
        "",
        "| Key | English | Where it is shown |",
        "|---|---|---|",
    ]
    for key, en, _mn, _kk, where in STRINGS:
        lines.append(f"| `{key}` | {escape_cell(en)} | {escape_cell(where)} |")
    lines.append("")
    return "\n".join(lines)


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    keys = [entry[0] for entry in STRINGS]
    if len(keys) != len(set(keys)):
        sys.exit("duplicate key in STRINGS")
    out_dir = root / "assets" / "data" / "locales"
    out_dir.mkdir(parents=True, exist_ok=True)
    for code, column in LANGUAGES.items():
        text = json.dumps(build_table(column), ensure_ascii=False, indent=2) + "\n"
        (out_dir / f"{code}.json").write_text(text, encoding="utf-8")
    (root / "tools" / "locales" / "keys.md").write_text(build_overview(), encoding="utf-8")
    print(f"wrote {len(keys)} keys in {len(LANGUAGES)} languages")


if __name__ == "__main__":
    main()
