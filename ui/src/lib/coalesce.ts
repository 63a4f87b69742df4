/**
 * Wraps work so that a burst of calls costs the run under way and one more after it. The promise
 * settles once a run that began after the call has ended.
 */
export function coalesce(work: () => Promise<void>): () => Promise<void> {
  let running: Promise<void> | undefined;
  let requested = false;

  async function drain() {
    try {
      while (requested) {
        requested = false;
        await work();
      }
    } finally {
      running = undefined;
    }
  }

  return () => {
    requested = true;
    running ??= drain();
    return running;
  };
}
