import { setTimeout as sleep } from "node:timers/promises";

const PATIENCE = 30_000;

/** Asks again and again until the answer is truthy. An error counts as "not yet". */
export async function until<T>(what: string, probe: () => T | Promise<T>) {
  const deadline = Date.now() + PATIENCE;
  let cause: unknown;
  while (Date.now() < deadline) {
    try {
      const answer = await probe();
      if (answer) return answer;
    } catch (error) {
      cause = error;
    }
    await sleep(20);
  }
  throw new Error(`Gave up waiting for ${what}`, { cause });
}
