import type { ModuleProgress, RelayStatus } from "../model";
import { shell } from "./shell";

export type Unsubscribe = () => void;

/**
 * Subscribes to a back-end event. The shell completes a subscription later, but the returned
 * function ends it at any time, and nothing is delivered after that call.
 */
function subscribe<Payload>(
  event: string,
  handler: (payload: Payload) => void,
  onError: (error: unknown) => void = console.error,
): Unsubscribe {
  let active = true;
  const subscription = shell
    ?.listen(event, (payload) => {
      if (active) handler(payload as Payload);
    })
    .catch((error) => {
      if (active) onError(error);
    });

  return () => {
    if (active) subscription?.then((unlisten) => unlisten?.());
    active = false;
  };
}

export const onTasksChanged = (handler: () => void) => subscribe("tasks:changed", handler);

/** The window docked at an edge, by a drag or a command; the edge is stored by then. */
export const onDockChanged = (handler: () => void) => subscribe("dock:changed", handler);

export const onWindowCollapsed = (handler: (collapsed: boolean) => void) =>
  subscribe("win:collapsed", (payload) => handler(Boolean(payload)));

export const onNotify = (handler: (message: string) => void) =>
  subscribe("orvi:notify", (payload) => handler(String(payload ?? "")));

export const onModulesChanged = (handler: () => void, onError?: (error: unknown) => void) =>
  subscribe("modules:changed", handler, onError);

export const onModulesProgress = (handler: (progress: ModuleProgress) => void) =>
  subscribe("modules:progress", handler);

export const onRelayStatus = (handler: (status: RelayStatus) => void) =>
  subscribe("relay:status", handler);

/** The handler gets null when the file was written, and otherwise the reason why it was not. */
export const onDownloadEnded = (handler: (failure: string | null) => void) =>
  subscribe("download:ended", handler);
