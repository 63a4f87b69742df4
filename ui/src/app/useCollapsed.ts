import { useLayoutEffect, useState } from "preact/hooks";
import { api, onWindowCollapsed } from "../bridge";

/** Whether only the strip shows. The page changes at once, and the back end has the last word. */
export function useCollapsed(): [collapsed: boolean, setCollapsed: (collapsed: boolean) => void] {
  const [collapsed, showCollapsed] = useState(false);
  useLayoutEffect(() => onWindowCollapsed(showCollapsed), []);

  function setCollapsed(next: boolean) {
    showCollapsed(next);
    api.setCollapsed(next).catch(console.error);
  }

  return [collapsed, setCollapsed];
}
