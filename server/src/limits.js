import { GraphQLError, Kind } from 'graphql';

/**
 * A validation rule that refuses operations with more than `max` root fields (counting aliases
 * and fields pulled in by fragments), so that one request cannot ask for thousands of draws.
 */
export function rootFieldLimit(max) {
  return (context) => ({
    OperationDefinition(node) {
      const fragments = new Map(context.getDocument().definitions
        .filter((d) => d.kind === Kind.FRAGMENT_DEFINITION)
        .map((d) => [d.name.value, d]));
      let count = 0;
      const seen = new Set();
      const visit = (selectionSet) => {
        for (const sel of selectionSet.selections) {
          if (sel.kind === Kind.FIELD) {
            if (sel.name.value !== '__typename') count += 1;
          } else if (sel.kind === Kind.INLINE_FRAGMENT) {
            visit(sel.selectionSet);
          } else if (sel.kind === Kind.FRAGMENT_SPREAD && !seen.has(sel.name.value)) {
            seen.add(sel.name.value);
            const fragment = fragments.get(sel.name.value);
            if (fragment) visit(fragment.selectionSet);
          }
        }
      };
      visit(node.selectionSet);
      if (count > max) {
        context.reportError(new GraphQLError(`An operation may ask for at most ${max} root fields`, { nodes: [node] }));
      }
    },
  });
}
