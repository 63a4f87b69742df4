import { previewApi } from "../preview/previewApi";
import type { Api } from "./api";
import { shell } from "./shell";
import { createShellApi } from "./shellApi";

export type * from "./api";
export * from "./events";
export type * from "./moduleRecords";
export type * from "./records";

/** The real back end inside the desktop shell, and a simulated one in an ordinary browser. */
export const api: Api = shell ? createShellApi(shell) : previewApi;

export function startWindowDrag(): void {
  shell?.startDragging();
}
