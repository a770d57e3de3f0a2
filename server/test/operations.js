// The operation texts exactly as the application sends them (every selection set asks for __typename).
export const OPS = {
  RANDOM_COLUMN_WORDS: 'query RANDOM_COLUMN_WORDS($count: Int!) { randomColumnWords(count: $count) }',
  RANDOM_SCHOOL_COLUMN_WORDS:
    'query RANDOM_SCHOOL_COLUMN_WORDS($count: Int!) { randomSchoolColumnWords(count: $count) { word __typename } }',
  RANDOM_HISTORIC_DATES:
    'query RANDOM_HISTORIC_DATES($count: Int!) { randomHistoricDates(count: $count) { id eventName __typename } }',
  RANDOM_ABSTRACT_IMAGES:
    'query RANDOM_ABSTRACT_IMAGES($count: Int!) { randomAbstractImages(count: $count) { id handler __typename } }',
  RANDOM_NAMES:
    'query RANDOM_NAMES($count: Int!) { randomNames(count: $count) { id enFirstName enLastName imageHandler mnFirstName mnLastName __typename } }',
  RANDOM_IMAGES: 'query RANDOM_IMAGES($count: Int!) { randomImages(count: $count) { id handler __typename } }',
  SOFTWARE_STUDENT_LOGIN:
    'mutation SOFTWARE_STUDENT_LOGIN($input: StudentLoginInput3!) { softwareStudentLoginV3(input: $input) { status reason data { token refreshToken config student { id code firstName lastName __typename } __typename } __typename } }',
  TEACHER_LOGIN:
    'mutation TEACHER_LOGIN($input: TeacherLoginInput!) { teacherLoginV3(input: $input) { reason status token refreshToken admin { id fullName __typename } __typename } }',
  USER_LOGIN:
    'mutation USER_LOGIN($input: UserLoginInput3!) { userLoginV3(input: $input) { status reason userData { accessToken refreshToken user { id fullName email activated userNo __typename } __typename } __typename } }',
  REGISTER_USER:
    'mutation REGISTER_USER($username: String!, $password: String!, $name: String!) { registerUser(username: $username, password: $password, name: $name) { id fullName email activated __typename } }',
  ACTIVATE_USER:
    'mutation ACTIVATE_USER($username: String!, $activationCode: String!) { activateUser(username: $username, activationCode: $activationCode) { id __typename } }',
  RESEND_ACTIVATION_CODE:
    'mutation RESEND_ACTIVATION_CODE($username: String!) { resendActivationCode(username: $username) }',
  RECOVER_PASSWORD: 'mutation RECOVER_PASSWORD($username: String!) { recoverPassword(username: $username) }',
  CHANGE_USER_PASSWORD:
    'mutation CHANGE_USER_PASSWORD($username: String!, $activationCode: String!, $password: String!) { changeUserPassword(username: $username, activationCode: $activationCode, password: $password) }',
  RESTORE_CODE: 'mutation RESTORE_CODE($email: String!) { restoreCode(email: $email) }',
  SOFTWARE_USER_VERIFY_ACCESS_TOKEN: 'query SOFTWARE_USER_VERIFY_ACCESS_TOKEN { softwareUserVerifyAccessTokenV3 }',
  USER_VERIFY_ACCESS_TOKEN: 'query USER_VERIFY_ACCESS_TOKEN { userVerifyAccessTokenV3 }',
  SOFTWARE_USER_LOGOUT: 'mutation SOFTWARE_USER_LOGOUT { softwareUserLogoutV3 }',
  USER_LOGOUT: 'mutation USER_LOGOUT { userLogout }',
  SOFTWARE_LOG: 'mutation SOFTWARE_LOG($input: SoftwareLogInput2!) { softwareLog(input: $input) }',
  NOTIFICATIONS:
    'query NOTIFICATIONS($userId: ID!) { notifications(userId: $userId) { id title body read createdAt __typename } }',
  READ_NOTIFICATION:
    'mutation READ_NOTIFICATION($notificationId: ID!) { readNotification(notificationId: $notificationId) { id __typename } }',
  DELETE_NOTIFICATION:
    'mutation DELETE_NOTIFICATION($notificationId: ID!) { deleteNotification(notificationId: $notificationId) }',
  REFRESH_ACCESS_TOKEN_V3:
    'mutation REFRESH_ACCESS_TOKEN_V3($refreshToken: String!) { refreshAccessTokenV3(refreshToken: $refreshToken) { accessToken refreshToken __typename } }',
};

export const ENDPOINT_OF = {
  content: ['RANDOM_COLUMN_WORDS', 'RANDOM_SCHOOL_COLUMN_WORDS', 'RANDOM_HISTORIC_DATES', 'RANDOM_ABSTRACT_IMAGES',
    'RANDOM_NAMES', 'RANDOM_IMAGES'],
  school: ['SOFTWARE_STUDENT_LOGIN', 'TEACHER_LOGIN', 'RESTORE_CODE', 'SOFTWARE_USER_VERIFY_ACCESS_TOKEN',
    'SOFTWARE_USER_LOGOUT', 'SOFTWARE_LOG', 'REFRESH_ACCESS_TOKEN_V3'],
  account: ['USER_LOGIN', 'REGISTER_USER', 'ACTIVATE_USER', 'RESEND_ACTIVATION_CODE', 'RECOVER_PASSWORD',
    'CHANGE_USER_PASSWORD', 'USER_VERIFY_ACCESS_TOKEN', 'USER_LOGOUT', 'NOTIFICATIONS', 'READ_NOTIFICATION',
    'DELETE_NOTIFICATION', 'REFRESH_ACCESS_TOKEN_V3'],
};
