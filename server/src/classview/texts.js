// The class view's texts in Mongolian, English and Kazakh. Exercise names come from the
// application's own locale files, so a teacher reads the names the students see.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { SERVER_ROOT } from '../config.js';

export const LANGUAGES = ['mn', 'en', 'kk'];
const LOCALE_FILES = { mn: 'mn-mn.json', en: 'en-us.json', kk: 'kk-mn.json' };

const T = {
  title: ['Анги', 'Class', 'Сынып'],
  signInTitle: ['Багшийн нэвтрэлт', 'Teacher sign-in', 'Мұғалімнің кіруі'],
  email: ['Имэйл', 'E-mail', 'Электрондық пошта'],
  password: ['Нууц үг', 'Password', 'Құпия сөз'],
  signIn: ['Нэвтрэх', 'Sign in', 'Кіру'],
  signOut: ['Гарах', 'Sign out', 'Шығу'],
  badCredentials: ['Имэйл эсвэл нууц үг буруу байна!', 'Incorrect email or password!', 'Электрондық пошта немесе құпия сөз қате!'],
  tooMany: ['Хэт олон оролдлого хийлээ. Түр хүлээгээд дахин оролдоно уу.', 'Too many attempts, please try again later.', 'Тым көп әрекет жасалды. Біраз күтіп, қайта көріңіз.'],
  expired: ['Маягтын хугацаа дууссан. Дахин оролдоно уу.', 'The form has expired. Please try again.', 'Өтініштің мерзімі бітті. Қайта көріңіз.'],
  student: ['Сурагч', 'Student', 'Оқушы'],
  code: ['Код', 'Code', 'Код'],
  week: ['Минут, 7 хоног', 'Minutes, 7 days', 'Минут, 7 күн'],
  month: ['Минут, 30 хоног', 'Minutes, 30 days', 'Минут, 30 күн'],
  daysActive: ['Дасгал хийсэн өдөр (30 хоног)', 'Days active (30 days)', 'Жаттығу жасаған күн (30 күн)'],
  lastActive: ['Сүүлд дасгал хийсэн', 'Last active', 'Соңғы жаттығу'],
  levels: ['Давсан түвшин', 'Levels passed', 'Өткен деңгейлер'],
  trend: ['Өдөр бүрийн минут (30 хоног)', 'Minutes per day (30 days)', 'Күнделікті минут (30 күн)'],
  never: ['Хэзээ ч үгүй', 'Never', 'Ешқашан'],
  idle: ['7 хоног дасгал хийгээгүй', 'Not practised for a week', 'Бір апта жаттықпаған'],
  exportCsv: ['Ангийн мэдээллийг CSV-ээр татах', 'Export the class as CSV', 'Сынып деректерін CSV түрінде жүктеу'],
  back: ['Анги руу буцах', 'Back to the class', 'Сыныпқа оралу'],
  minutes90: ['Сүүлийн 90 хоногийн өдөр бүрийн минут', 'Minutes per day, last 90 days', 'Соңғы 90 күндегі күнделікті минут'],
  runs: ['Дасгал бүрийн оролдлого, оноо', 'Runs per exercise and their points', 'Жаттығу бойынша әрекеттер мен ұпайлар'],
  exercise: ['Дасгал', 'Exercise', 'Жаттығу'],
  points: ['Оноо', 'Points', 'Ұпай'],
  date: ['Огноо', 'Date', 'Күні'],
  runCount: ['Оролдлого', 'Runs', 'Әрекет'],
  runList: ['Оролдлого тус бүр', 'Every run', 'Әр әрекет'],
  correct: ['Зөв', 'Right', 'Дұрыс'],
  wrong: ['Буруу', 'Wrong', 'Қате'],
  minutes: ['Минут', 'Minutes', 'Минут'],
  noPractice: ['Одоогоор дасгал хийгээгүй.', 'No practice yet.', 'Әзірге жаттығу жоқ.'],
  noStudents: ['Танай сургуульд сурагч алга.', 'Your school has no students yet.', 'Мектебіңізде әлі оқушы жоқ.'],
  consent: ['Эцэг эхийн зөвшөөрөл', "Parent's consent", 'Ата-ананың келісімі'],
  consentNone: ['Зөвшөөрөл бүртгээгүй байна.', 'No consent recorded.', 'Келісім тіркелмеген.'],
  yes: ['Тийм', 'Yes', 'Иә'],
  no: ['Үгүй', 'No', 'Жоқ'],
  givenOn: ['Өгсөн огноо', 'Given on', 'Берілген күні'],
  method: ['Хэлбэр', 'How', 'Тәсілі'],
  methodForm: ['Гарын үсэгтэй маягт', 'Signed form', 'Қол қойылған өтініш'],
  methodEmail: ['Имэйл', 'E-mail', 'Электрондық хат'],
  methodInPerson: ['Биечлэн', 'In person', 'Жеке өзі'],
  givenBy: ['Хэн өгсөн (эцэг эхийн нэр)', 'Given by (parent’s name)', 'Кім берді (ата-ананың аты)'],
  recordConsent: ['Зөвшөөрөл бүртгэх', 'Record consent', 'Келісімді тіркеу'],
  consentSaved: ['Зөвшөөрлийг бүртгэлээ.', 'Consent recorded.', 'Келісім тіркелді.'],
  fillAll: ['Бүх талбарыг бөглөнө үү.', 'Please fill in every field.', 'Барлық өрісті толтырыңыз.'],
  dataTitle: ['Сурагчийн мэдээлэл', "The student's data", 'Оқушының деректері'],
  exportJson: ['Бүх мэдээллийг татах (JSON)', 'Export all data (JSON)', 'Барлық деректерді жүктеу (JSON)'],
  deleteTitle: ['Сурагчийг устгах', 'Delete the student', 'Оқушыны жою'],
  deleteWarn: [
    'Бүртгэл, дасгалын түүх, зөвшөөрөл, нэвтрэлтийг шууд устгана. Код ажиллахаа болино. Буцаах боломжгүй.',
    'This removes the account, practice logs, consents and sign-ins at once. The code stops working. It cannot be undone.',
    'Тіркелгі, жаттығу тарихы, келісімдер мен кірулер бірден жойылады. Код жұмыс істемей қалады. Қайтару мүмкін емес.',
  ],
  deleteConfirm: ['Баталгаажуулахын тулд сурагчийн кодыг бичнэ үү', "Type the student's code to confirm", 'Растау үшін оқушының кодын жазыңыз'],
  deleteButton: ['Бүгдийг устгах', 'Delete everything', 'Барлығын жою'],
  deleted: ['Сурагчийг устгалаа.', 'The student was deleted.', 'Оқушы жойылды.'],
  mismatch: ['Код таарахгүй байна, юу ч устгаагүй.', 'The code does not match; nothing was deleted.', 'Код сәйкес келмейді, ештеңе жойылған жоқ.'],
  notFound: ['Танай сургуульд ийм сурагч алга.', 'There is no such student in your school.', 'Мектебіңізде мұндай оқушы жоқ.'],
  language: ['Хэл', 'Language', 'Тіл'],
  sortBy: ['Эрэмбэлэх', 'Sort by', 'Сұрыптау'],
};

function exerciseNames(lang) {
  try {
    const file = path.join(SERVER_ROOT, '..', 'assets', 'data', 'locales', LOCALE_FILES[lang]);
    return JSON.parse(readFileSync(file, 'utf8')).exercise ?? {};
  } catch {
    return {}; // a service installed without the application shows the keys
  }
}

const cache = new Map();

/** The texts of one language: t(key), and exercise(key) for an exercise's display name. */
export function textsFor(lang) {
  if (!cache.has(lang)) {
    const i = Math.max(0, LANGUAGES.indexOf(lang));
    const names = exerciseNames(LANGUAGES[i]);
    cache.set(lang, {
      lang: LANGUAGES[i],
      t: (key) => T[key]?.[i] ?? key,
      exercise: (key) => (typeof names[key] === 'string' ? names[key] : key),
    });
  }
  return cache.get(lang);
}

/** The language a request asks for: ?lang=, then its cookie, then Accept-Language; Mongolian otherwise. */
export function pickLanguage(url, cookies, acceptLanguage) {
  for (const wish of [url.searchParams.get('lang'), cookies.lumivo_lang]) if (LANGUAGES.includes(wish)) return wish;
  const m = /\b(mn|en|kk)\b/i.exec(String(acceptLanguage ?? ''));
  return m ? m[1].toLowerCase() : 'mn';
}
