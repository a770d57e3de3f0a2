// Texts the service writes for people: e-mails (Mongolian first, then English) and notifications.

export const mail = {
  activation: (code, minutes) => ({
    subject: 'Бүртгэл баталгаажуулах код / Account activation code',
    body: [
      'Сайн байна уу!',
      'Lumivo Memory-д бүртгүүлсэн танд баярлалаа.',
      `Таны баталгаажуулах код: ${code}`,
      `Энэ код ${minutes} минутын турш хүчинтэй.`,
      '',
      'Hello!',
      'Thank you for registering with Lumivo Memory.',
      `Your activation code: ${code}`,
      `The code is valid for ${minutes} minutes.`,
    ].join('\n'),
  }),
  recovery: (code, minutes) => ({
    subject: 'Нууц үг сэргээх код / Password recovery code',
    body: [
      'Сайн байна уу!',
      `Нууц үгээ шинэчлэхийн тулд дараах кодыг оруулна уу: ${code}`,
      `Энэ код ${minutes} минутын турш хүчинтэй.`,
      'Хэрэв та энэ хүсэлтийг илгээгээгүй бол энэ захидлыг анхааралгүй орхиж болно.',
      '',
      'Hello!',
      `Enter this code to set a new password: ${code}`,
      `The code is valid for ${minutes} minutes.`,
      'If you did not ask for this, you can ignore this e-mail.',
    ].join('\n'),
  }),
  studentCodes: (students) => ({
    subject: 'Сурагчийн код / Student code',
    body: [
      'Сайн байна уу!',
      'Таны имэйл хаягаар бүртгэлтэй сурагчийн код:',
      ...students.map((s) => `  ${s.name} — ${s.code}`),
      'Энэ кодыг Lumivo Memory програмд оруулж нэвтэрнэ үү.',
      '',
      'Hello!',
      'The student codes registered with your e-mail address:',
      ...students.map((s) => `  ${s.name} — ${s.code}`),
      'Enter the code in Lumivo Memory to sign in.',
    ].join('\n'),
  }),
  welcomeNotification: (lang = 'mn') =>
    lang === 'en'
      ? { title: 'Welcome!', body: 'Your account is activated. Train your memory with Lumivo Memory every day!' }
      : {
          title: 'Тавтай морил!',
          body: 'Таны бүртгэл амжилттай баталгаажлаа. Lumivo Memory-тэй хамт ой тогтоолтоо өдөр бүр хөгжүүлээрэй!',
        },
};

/** The demo "pro" account's notices; the first one is already read. */
export function demoNotifications(lang) {
  return lang === 'en'
    ? [
        { title: 'Welcome to Lumivo Memory', body: 'Practise a little every day and watch your memory grow.', read: true },
        { title: 'New pictures', body: 'The names and faces exercise has new faces. Give it a try!', read: false },
        { title: 'This week\u2019s challenge', body: 'Spend 20 minutes on random words this week and beat your own best score.', read: false },
      ]
    : [
        { title: 'Lumivo Memory-д тавтай морил', body: 'Өдөр бүр бага ч гэсэн дасгал хийж, ой тогтоолтоо хөгжүүлээрэй.', read: true },
        { title: 'Шинэ зургууд', body: 'Нэр ба царай дасгалд шинэ царайнууд нэмэгдлээ. Туршаад үзээрэй!', read: false },
        { title: 'Долоо хоногийн сорил', body: 'Энэ долоо хоногт санамсаргүй үгсийн дасгалд 20 минут зарцуулж, өөрийн дээд амжилтаа ахиулаарай.', read: false },
      ];
}
