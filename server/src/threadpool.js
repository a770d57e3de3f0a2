// Imported first by main.js, before anything uses Node's thread pool (its size is read once, at
// its first use). Drawing pictures (sharp), reading them from disk, hashing passwords and
// compressing all share that pool; with its default four threads, a burst of drawings holds
// every disk read and password check behind it. A few threads more than cores keep it moving.
import os from 'node:os';

process.env.UV_THREADPOOL_SIZE ??= String(Math.min(32, os.availableParallelism() + 4));
