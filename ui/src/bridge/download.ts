import { onDownloadEnded } from "./events";
import { shell } from "./shell";

/**
 * Offers JSON text to the user as a file. In the shell this waits until the file is written, and
 * rejects if it is not; an ordinary browser never tells, and reports its failures itself.
 */
export async function download(fileName: string, json: string): Promise<void> {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([json], { type: "application/json" }));
  link.download = fileName;
  link.click();
  if (!shell) return;

  const failure = await new Promise<string | null>((resolve) => {
    const unsubscribe = onDownloadEnded((reason) => {
      unsubscribe();
      resolve(reason);
    });
  });
  URL.revokeObjectURL(link.href);
  if (failure !== null) throw new Error(failure);
}
