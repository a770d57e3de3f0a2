// A cache bounded by bytes, least recently used out first. It also serves as Apollo's document
// and persisted-query store (async get/set/delete), where each entry is weighed by `sizeOf`.

export class ByteLru {
  constructor(maxBytes, sizeOf = (value) => value.length) {
    this.maxBytes = maxBytes;
    this.sizeOf = sizeOf;
    this.bytes = 0;
    this.map = new Map(); // key -> { value, size }
  }

  peek(key) {
    const entry = this.map.get(key);
    if (!entry) return undefined;
    this.map.delete(key);
    this.map.set(key, entry);
    return entry.value;
  }

  put(key, value) {
    this.remove(key); // a key stored again replaces its entry, it is not counted twice
    const size = this.sizeOf(value);
    if (size > this.maxBytes) return;
    this.map.set(key, { value, size });
    this.bytes += size;
    for (const [oldKey, old] of this.map) {
      if (this.bytes <= this.maxBytes) break;
      this.map.delete(oldKey);
      this.bytes -= old.size;
    }
  }

  remove(key) {
    const entry = this.map.get(key);
    if (!entry) return false;
    this.map.delete(key);
    this.bytes -= entry.size;
    return true;
  }

  get size() {
    return this.map.size;
  }

  // Apollo's KeyValueCache interface.
  async get(key) {
    return this.peek(key);
  }

  async set(key, value) {
    this.put(key, value);
  }

  async delete(key) {
    return this.remove(key);
  }
}
