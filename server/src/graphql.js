// One GraphQL endpoint: an Apollo server with the service's limits, error answers and caches.
import { ApolloServer, HeaderMap } from '@apollo/server';
import { unwrapResolverError } from '@apollo/server/errors';
import { ApolloServerPluginLandingPageDisabled } from '@apollo/server/plugin/disabled';
import { GraphQLError } from 'graphql';
import { costLimitPlugin, rootFieldLimit, servedOperationTypes } from './limits.js';
import { ByteLru } from './lru.js';

// The application asks for one field per operation; a few more are allowed, thousands of aliases are not.
const MAX_ROOT_FIELDS = 10;
// The application's longest operation has under a hundred tokens; parsing stops well past that.
const MAX_TOKENS = 2000;
// Parsed documents and persisted-query texts kept per endpoint. Every distinct query text would
// otherwise stay in memory for good.
const DOCUMENT_CACHE_BYTES = 8 * 1024 * 1024;
const PERSISTED_QUERY_BYTES = 4 * 1024 * 1024;

// A parsed document holds its source text and an AST of about four times its JSON's size.
const documentBytes = (doc) => 2 * (doc.loc?.source.body.length ?? 0) + 4 * Buffer.byteLength(JSON.stringify(doc));

// What the database and the file system answer when the disk (or the database's room) is full.
const STORAGE_FULL = new Set(['SQLITE_FULL', 'ENOSPC', 'EDQUOT']);

/**
 * Starts an endpoint. `execute(request, context)` answers { status, headers, body, cost } for a
 * request { method, headers (an object), search, body }; `cost` is what the operation cost.
 */
export async function startGraphQL({ typeDefs, resolvers, apq, maxQueryCost, log, say }) {
  function formatError(formatted, error) {
    const original = unwrapResolverError(error);
    if (STORAGE_FULL.has(original?.code)) {
      // Its own code, so that the application can say what is wrong in the user's language.
      log(`error: the database cannot be written: the disk is full (${original.code})`);
      return { message: 'The service has no room left to store data', extensions: { code: 'STORAGE_FULL' } };
    }
    if (formatted.extensions?.code === 'INTERNAL_SERVER_ERROR' && !(original instanceof GraphQLError)) {
      // Unexpected failures are logged here and answered without their details.
      log(`error: ${original?.stack ?? original}`);
      return { message: 'Internal server error', extensions: { code: 'INTERNAL_SERVER_ERROR' } };
    }
    if (formatted.extensions?.code === 'INTERNAL_SERVER_ERROR' && !original?.extensions?.code) {
      // Apollo's own request checks (a persisted-query hash that does not match its text) come without a code.
      return { ...formatted, extensions: { ...formatted.extensions, code: 'BAD_REQUEST' } };
    }
    return formatted;
  }

  const documentStore = new ByteLru(DOCUMENT_CACHE_BYTES, documentBytes);
  const apollo = new ApolloServer({
    typeDefs,
    resolvers,
    includeStacktraceInErrorResponses: false,
    // The service stops its endpoints itself on SIGINT and SIGTERM (main.js).
    stopOnTerminationSignals: false,
    formatError,
    logger: { debug() {}, info() {}, warn: (m) => say(`warning: ${m}`), error: (m) => log(`error: ${m}`) },
    documentStore,
    // Automatic persisted queries are on (an in-memory store bounded by bytes) unless switched off.
    persistedQueries: apq ? { cache: new ByteLru(PERSISTED_QUERY_BYTES, (q) => 2 * q.length) } : false,
    parseOptions: { maxTokens: MAX_TOKENS },
    plugins: [ApolloServerPluginLandingPageDisabled(), costLimitPlugin(maxQueryCost)],
    validationRules: [servedOperationTypes, rootFieldLimit(MAX_ROOT_FIELDS)],
  });
  await apollo.start();

  return {
    documentStore,
    async execute({ method, headers, search, body }, context) {
      const map = new HeaderMap();
      for (const [key, value] of Object.entries(headers)) map.set(key, value);
      // A holder of its own: Apollo hands resolvers and plugins a shallow copy of the context.
      const meter = { cost: 0 };
      const ctx = { ...context, meter };
      const result = await apollo.executeHTTPGraphQLRequest({
        httpGraphQLRequest: { method, headers: map, search, body },
        context: async () => ctx,
      });
      let text;
      if (result.body.kind === 'complete') {
        text = result.body.string;
      } else {
        text = '';
        for await (const chunk of result.body.asyncIterator) text += chunk;
      }
      return { status: result.status ?? 200, headers: Object.fromEntries(result.headers), body: text, cost: meter.cost };
    },
    stop: () => apollo.stop(),
  };
}
