// Text from a request that goes into a log line: control characters are escaped so that a client
// cannot start a new line (forging a log entry) or steer the terminal.
export const printable = (text) =>
  String(text).replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029]/g, (c) => `\\u${c.charCodeAt(0).toString(16).padStart(4, '0')}`);
