import { isLongInteger, parseJson } from "../lib/json";

/** How the page asks a call to be answered: naming the records it keeps, or as if it kept none. */
export type RecordsReading = "known" | "fresh";

/** Begins the string that stands for a record in a message. */
const RECORD_MARK = "\u0001";

/**
 * A message named a record that the page does not keep. The shell carried the call out all the
 * same: `answer` is what it answered, with the records left as the strings that stand for them.
 */
export class OutOfStep extends Error {
  constructor(
    readonly answer: unknown,
    id: number,
  ) {
    super(`The shell named a record ${id} that is not kept`);
  }
}

/**
 * Reads the answers of a shell that leaves out the records that the page already keeps, so that a
 * large state costs the page what its changes cost (json/known_records.h in the back end).
 *
 * A message is "#", the id of its first new record, a line break, a JSON array of its new records,
 * a line break, and the answer, in which each record stands as a string of U+0001 and its id, and
 * a run of records in an array as U+0001, the first id, "-" and the last. The page then keeps just
 * the records that the message named; one that names none changes nothing.
 * Any other text is the plain answer, after which the shell keeps no record either.
 */
export class KnownRecords {
  #kept = new Map<number, unknown>();
  #fresh = true;

  /** What the next call asks for. */
  reading(): RecordsReading {
    return this.#fresh ? "fresh" : "known";
  }

  /**
   * The answer. A message that names a record this page does not keep throws `OutOfStep`, and the
   * next call starts afresh; answers in the order the shell sent them never do.
   */
  read<T>(message: string): T {
    if (!message.startsWith("#")) {
      this.#kept.clear();
      return parseJson<T>(message);
    }
    try {
      const answer = this.#readMessage(message) as T;
      this.#fresh = false;
      return answer;
    } catch (error) {
      this.#kept.clear();
      this.#fresh = true;
      throw error;
    }
  }

  #readMessage(message: string): unknown {
    const idsEnd = message.indexOf("\n");
    const recordsEnd = message.indexOf("\n", idsEnd + 1);
    if (idsEnd < 0 || recordsEnd < 0) throw new Error("The shell's answer is cut short");

    const firstNew = Number(message.slice(1, idsEnd));
    const named = new Map<number, unknown>();
    parseJson<unknown[]>(message.slice(idsEnd + 1, recordsEnd)).forEach((record, index) => {
      named.set(firstNew + index, record);
    });

    let names = 0;
    const answerText = message.slice(recordsEnd + 1);
    const recordsOf = (mark: string): unknown[] => {
      const [first, last] = idsOf(mark);
      const records = [];
      for (let id = first; id <= last; id++) {
        const record = named.has(id) ? named.get(id) : this.#kept.get(id);
        if (record === undefined) throw new OutOfStep(parseJson(answerText), id);
        named.set(id, record);
        records.push(record);
      }
      names++;
      return records;
    };
    const answer = putRecords(parseJson(answerText), recordsOf);
    if (names > 0) this.#kept = named;
    return answer;
  }
}

/** The first and the last id that a string of the shell's stands for. */
function idsOf(mark: string): [number, number] {
  const [first = "", last = first] = mark.slice(RECORD_MARK.length).split("-");
  const ids: [number, number] = [Number(first), Number(last)];
  if (!ids.every(Number.isSafeInteger) || ids[0] > ids[1]) {
    throw new Error(`The shell named records as ${JSON.stringify(mark)}`);
  }
  return ids;
}

const isMark = (value: unknown): value is string =>
  typeof value === "string" && value.startsWith(RECORD_MARK);

/** The value with each string that stands for records replaced by them: a run fills an array. */
function putRecords(value: unknown, recordsOf: (mark: string) => unknown[]): unknown {
  if (isMark(value)) {
    const records = recordsOf(value);
    if (records.length !== 1) throw new Error("The shell put a run of records outside an array");
    return records[0];
  }
  if (Array.isArray(value)) {
    const items: unknown[] = [];
    for (const item of value) {
      if (!isMark(item)) items.push(putRecords(item, recordsOf));
      else for (const record of recordsOf(item)) items.push(record);
    }
    return items;
  }
  if (typeof value !== "object" || value === null || isLongInteger(value)) return value;
  const members = value as Record<string, unknown>;
  for (const name of Object.keys(members)) members[name] = putRecords(members[name], recordsOf);
  return value;
}
