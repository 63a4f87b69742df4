import type { Api } from "../model";
import { previewApi } from "../preview/previewApi";
import { shell } from "./shell";
import { createShellApi } from "./shellApi";

export * from "./events";

/** The real back end inside the desktop shell, and a simulated one in an ordinary browser. */
export const api: Api = shell ? createShellApi(shell) : previewApi;

export function startWindowDrag(): void {
  shell?.startDragging();
}
