// Limits on what one GraphQL request may ask for, so that no request can hold the service's one
// thread for long or make an answer of many megabytes.
import {
  GraphQLError, Kind, SchemaMetaFieldDef, TypeMetaFieldDef, isEnumType, isInputObjectType, isListType,
  isObjectType, isWrappingType,
} from 'graphql';
import { MAX_COUNT } from './pools.js';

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

/** A validation rule: an operation of a kind the endpoint does not serve (a mutation of content) is refused. */
export function servedOperationTypes(context) {
  return {
    OperationDefinition(node) {
      const schema = context.getSchema();
      const root = { query: schema.getQueryType(), mutation: schema.getMutationType(), subscription: schema.getSubscriptionType() };
      if (!root[node.operation]) {
        context.reportError(new GraphQLError(`This endpoint serves no ${node.operation} operations`, { nodes: [node] }));
      }
    },
  };
}

/**
 * The longest list each introspection field can answer for a schema (fields without a `count`
 * argument): the schema's own sizes, so that asking for its description is not overrated.
 */
export function schemaListSizes(schema) {
  const types = Object.values(schema.getTypeMap());
  const directives = schema.getDirectives();
  const most = (values) => Math.max(1, ...values);
  const fieldsOf = (t) => (isObjectType(t) || isInputObjectType(t) ? Object.values(t.getFields()) : []);
  return {
    types: types.length,
    directives: directives.length,
    fields: most(types.filter(isObjectType).map((t) => fieldsOf(t).length)),
    inputFields: most(types.filter(isInputObjectType).map((t) => fieldsOf(t).length)),
    args: most([...types.filter(isObjectType).flatMap((t) => fieldsOf(t).map((f) => f.args.length)),
      ...directives.map((d) => d.args.length)]),
    enumValues: most(types.filter(isEnumType).map((t) => t.getValues().length)),
    interfaces: most(types.filter(isObjectType).map((t) => t.getInterfaces().length)),
    possibleTypes: types.length,
    locations: 19, // the kinds of directive location
  };
}

/**
 * What an operation costs to answer: every field counts once for each object it is selected on,
 * and a list counts its items, `count` of them (as its argument or variable says, capped as the
 * pools cap it) or, for the introspection lists, the most the schema can answer.
 */
export function operationCost({ schema, document, operation, variables, listSizes }) {
  const fragments = new Map(document.definitions
    .filter((d) => d.kind === Kind.FRAGMENT_DEFINITION)
    .map((d) => [d.name.value, d]));
  const fragmentCost = new Map(); // cost of one object's worth of a fragment, whatever the multiplier

  function listSize(node) {
    const arg = node.arguments?.find((a) => a.name.value === 'count');
    if (!arg) return listSizes[node.name.value] ?? Object.keys(schema.getTypeMap()).length;
    let value;
    if (arg.value.kind === Kind.INT) value = Number(arg.value.value);
    else if (arg.value.kind === Kind.VARIABLE) value = variables?.[arg.value.name.value];
    if (!Number.isInteger(value)) return MAX_COUNT;
    return Math.max(0, Math.min(value, MAX_COUNT));
  }

  function fieldCost(node, parentType) {
    const name = node.name.value;
    if (name === '__typename') return 1;
    const def = name === '__schema' ? SchemaMetaFieldDef
      : name === '__type' ? TypeMetaFieldDef
        : parentType?.getFields?.()[name];
    if (!def) return 1;
    let type = def.type;
    let items = 1;
    let list = false;
    while (isWrappingType(type)) {
      if (isListType(type)) {
        list = true;
        items *= listSize(node);
      }
      type = type.ofType;
    }
    const inner = node.selectionSet ? selectionCost(node.selectionSet, type) : 1;
    if (list) return 1 + items * inner;
    return node.selectionSet ? 1 + inner : 1;
  }

  function selectionCost(selectionSet, parentType) {
    let total = 0;
    for (const sel of selectionSet.selections) {
      if (sel.kind === Kind.FIELD) {
        total += fieldCost(sel, parentType);
      } else if (sel.kind === Kind.INLINE_FRAGMENT) {
        const type = sel.typeCondition ? schema.getType(sel.typeCondition.name.value) : parentType;
        total += selectionCost(sel.selectionSet, type ?? parentType);
      } else if (sel.kind === Kind.FRAGMENT_SPREAD) {
        const name = sel.name.value;
        if (!fragmentCost.has(name)) {
          fragmentCost.set(name, Infinity); // a cycle (validation refuses those) costs too much
          const fragment = fragments.get(name);
          const type = fragment && schema.getType(fragment.typeCondition.name.value);
          fragmentCost.set(name, fragment ? selectionCost(fragment.selectionSet, type ?? parentType) : 0);
        }
        total += fragmentCost.get(name);
      }
    }
    return total;
  }

  const root = { query: schema.getQueryType(), mutation: schema.getMutationType(), subscription: schema.getSubscriptionType() };
  return selectionCost(operation.selectionSet, root[operation.operation]);
}

/** An Apollo plugin that refuses operations costing more than `max` (see operationCost). */
export function costLimitPlugin(max) {
  const sizes = new WeakMap();
  return {
    async requestDidStart() {
      return {
        async didResolveOperation({ schema, document, operation, request, contextValue }) {
          if (!operation) return;
          if (!sizes.has(schema)) sizes.set(schema, schemaListSizes(schema));
          const cost = operationCost({ schema, document, operation, variables: request.variables, listSizes: sizes.get(schema) });
          if (cost > max) {
            throw new GraphQLError(
              `The operation asks for too much (cost ${cost > 1e12 ? 'beyond counting' : cost}, at most ${max}: each field counts once per item of the lists around it)`,
              { extensions: { code: 'GRAPHQL_VALIDATION_FAILED', http: { status: 400 } } },
            );
          }
          if (contextValue?.meter) contextValue.meter.cost = cost; // what the address's budget is charged
        },
      };
    },
  };
}
