import type { Api } from "./api";
import { shell } from "./shell";
import { createShellApi } from "./shellApi";

export type * from "./api";
export * from "./events";
export type * from "./moduleRecords";
export type * from "./records";

export const api: Api = createShellApi(shell as NonNullable<typeof shell>);

export function startWindowDrag(): void {
  shell?.startDragging();
}
