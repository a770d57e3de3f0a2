import { GraphQLError } from 'graphql';

/**
 * A GraphQL error whose `extensions.code` the application acts on. These are answers, not faults:
 * they carry no stack, whose capture costs more than the rest of a refused request.
 */
export function codeError(code, message) {
  const depth = Error.stackTraceLimit;
  Error.stackTraceLimit = 0;
  try {
    return new GraphQLError(message, { extensions: { code } });
  } finally {
    Error.stackTraceLimit = depth;
  }
}
