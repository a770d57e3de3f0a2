// The three GraphQL endpoints. Each serves exactly the operations the application sends to it.
import { GraphQLScalarType, Kind } from 'graphql';
import { codeError } from './errors.js';

const JSONScalar = new GraphQLScalarType({
  name: 'JSON',
  description: 'Any JSON value',
  serialize: (v) => v,
  parseValue: (v) => v,
  parseLiteral: function parse(ast) {
    switch (ast.kind) {
      case Kind.STRING:
      case Kind.BOOLEAN:
        return ast.value;
      case Kind.INT:
      case Kind.FLOAT:
        return Number(ast.value);
      case Kind.OBJECT:
        return Object.fromEntries(ast.fields.map((f) => [f.name.value, parse(f.value)]));
      case Kind.LIST:
        return ast.values.map(parse);
      default:
        return null;
    }
  },
});

const TOKENS = `
type TokenPair { accessToken: String! refreshToken: String! }
`;

export const contentTypeDefs = `
type SchoolWord { word: String! }
type HistoricDate { id: ID! eventName: String! }
type Image { id: ID! handler: String! }
type Person {
  id: ID!
  enFirstName: String!
  enLastName: String!
  imageHandler: String!
  mnFirstName: String!
  mnLastName: String!
}
type Query {
  randomColumnWords(count: Int!): [String!]!
  randomSchoolColumnWords(count: Int!): [SchoolWord!]!
  randomHistoricDates(count: Int!): [HistoricDate!]!
  randomImages(count: Int!): [Image!]!
  randomAbstractImages(count: Int!): [Image!]!
  randomNames(count: Int!): [Person!]!
}
`;

export const schoolTypeDefs = `
scalar JSON
${TOKENS}
input StudentLoginInput3 { studentCode: String! softwareCode: String! deviceId: String! }
input TeacherLoginInput { username: String! password: String! softwareCode: String! deviceId: String! }
# point, levelIndex, format and passed came later: older clients send only the first four.
input SoftwareLogInput2 {
  exercise: String! spentMinutes: Float! correct: Int wrong: Int
  point: Float levelIndex: Int format: String passed: Boolean
}
type Student { id: ID! code: String! firstName: String! lastName: String! }
type StudentLoginData { token: String! refreshToken: String! config: JSON! student: Student! }
type StudentLoginResult { status: String! reason: String data: StudentLoginData }
type Admin { id: ID! fullName: String! }
type TeacherLoginResult { status: String! reason: String token: String refreshToken: String admin: Admin }
type Query {
  softwareUserVerifyAccessTokenV3: Boolean!
}
type Mutation {
  softwareStudentLoginV3(input: StudentLoginInput3!): StudentLoginResult!
  teacherLoginV3(input: TeacherLoginInput!): TeacherLoginResult!
  restoreCode(email: String!): Boolean!
  softwareUserLogoutV3: Boolean!
  softwareLog(input: SoftwareLogInput2!): Boolean!
  refreshAccessTokenV3(refreshToken: String!): TokenPair!
}
`;

export const accountTypeDefs = `
${TOKENS}
input UserLoginParams { username: String! password: String! }
input UserLoginInput3 { deviceId: String! params: UserLoginParams! }
type User { id: ID! fullName: String! email: String! activated: Boolean! userNo: String! }
type UserLoginData { accessToken: String! refreshToken: String! user: User! }
type UserLoginResult { status: String! reason: String userData: UserLoginData }
type Notification { id: ID! title: String! body: String! read: Boolean! createdAt: String! }
type Query {
  userVerifyAccessTokenV3: Boolean!
  notifications(userId: ID!): [Notification!]!
}
type Mutation {
  userLoginV3(input: UserLoginInput3!): UserLoginResult!
  registerUser(username: String!, password: String!, name: String!): User!
  activateUser(username: String!, activationCode: String!): User!
  resendActivationCode(username: String!): Boolean!
  recoverPassword(username: String!): Boolean!
  changeUserPassword(username: String!, activationCode: String!, password: String!): Boolean!
  userLogout: Boolean!
  readNotification(notificationId: ID!): Notification!
  deleteNotification(notificationId: ID!): Boolean!
  refreshAccessTokenV3(refreshToken: String!): TokenPair!
}
`;

export function contentResolvers(pools) {
  return {
    Query: {
      randomColumnWords: (_, { count }) => pools.words(count),
      randomSchoolColumnWords: (_, { count }) => pools.schoolWords(count),
      randomHistoricDates: (_, { count }) => pools.events(count),
      randomImages: (_, { count }) => pools.images(count),
      randomAbstractImages: (_, { count }) => pools.abstractImages(count),
      randomNames: (_, { count }) => pools.persons(count),
    },
  };
}

export function schoolResolvers(accounts) {
  return {
    JSON: JSONScalar,
    Query: {
      softwareUserVerifyAccessTokenV3: (_, __, ctx) => {
        accounts.authenticate(ctx, 'school');
        return true;
      },
    },
    Mutation: {
      softwareStudentLoginV3: (_, { input }, ctx) => accounts.studentLogin(input, ctx),
      teacherLoginV3: (_, { input }, ctx) => accounts.teacherLogin(input, ctx),
      restoreCode: (_, { email }, ctx) => accounts.restoreStudentCode(email, ctx),
      softwareUserLogoutV3: (_, __, ctx) => accounts.signOut(ctx, 'school'),
      softwareLog: (_, { input }, ctx) => accounts.practiceLog(input, ctx),
      refreshAccessTokenV3: (_, { refreshToken }, ctx) => accounts.refresh(refreshToken, 'school', ctx),
    },
  };
}

export function accountResolvers(accounts) {
  return {
    Query: {
      userVerifyAccessTokenV3: (_, __, ctx) => {
        accounts.authenticate(ctx, 'account');
        return true;
      },
      notifications: (_, { userId }, ctx) => accounts.notifications(userId, ctx),
    },
    Mutation: {
      userLoginV3: (_, { input }, ctx) => accounts.userLogin(input, ctx),
      registerUser: (_, args, ctx) => accounts.register(args, ctx),
      activateUser: (_, args, ctx) => accounts.activate(args, ctx),
      resendActivationCode: (_, { username }, ctx) => accounts.resendActivation(username, ctx),
      recoverPassword: (_, { username }, ctx) => accounts.recoverPassword(username, ctx),
      changeUserPassword: (_, args, ctx) => accounts.changePassword(args, ctx),
      userLogout: (_, __, ctx) => accounts.signOut(ctx, 'account'),
      readNotification: (_, { notificationId }, ctx) => accounts.readNotification(notificationId, ctx),
      deleteNotification: (_, { notificationId }, ctx) => accounts.deleteNotification(notificationId, ctx),
      refreshAccessTokenV3: (_, { refreshToken }, ctx) => accounts.refresh(refreshToken, 'account', ctx),
    },
  };
}

export { codeError };
