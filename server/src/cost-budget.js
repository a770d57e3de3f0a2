// A budget of operation cost per client address and second (see limits.js for the cost). An
// address may spend a second's worth at once; one that has spent more waits, before its next
// request is run, until the budget has grown back. So one address's heavy draws take their turn
// beside everyone else's instead of in front of them.

const SWEEP_AT = 10000;

export function createCostBudget(perSecond) {
  const balances = new Map(); // address -> { balance, at }
  const current = (address, now) => {
    const entry = balances.get(address);
    if (!entry) return perSecond;
    return Math.min(perSecond, entry.balance + ((now - entry.at) / 1000) * perSecond);
  };
  return {
    /** Resolves once the address is out of debt. */
    async wait(address) {
      if (!perSecond) return;
      const debt = -current(address, Date.now());
      if (debt > 0) await new Promise((resolve) => setTimeout(resolve, Math.ceil((debt / perSecond) * 1000)));
    },
    charge(address, cost) {
      if (!perSecond || !cost) return;
      const now = Date.now();
      if (balances.size > SWEEP_AT) {
        for (const [a] of balances) if (current(a, now) >= perSecond) balances.delete(a);
      }
      balances.set(address, { balance: current(address, now) - cost, at: now });
    },
  };
}
