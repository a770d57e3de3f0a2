import { GraphQLError } from 'graphql';

/** A GraphQL error whose `extensions.code` the application acts on. */
export function codeError(code, message) {
  return new GraphQLError(message, { extensions: { code } });
}
