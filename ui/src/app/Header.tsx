import { api, startWindowDrag } from "../bridge";
import { IconButton } from "../components/IconButton";
import { classes, variantClass } from "../lib/classes";
import type { Settings } from "../model";
import "./Header.css";

type Props = {
  settings: Settings;
  openCount: number;
  inStudio: boolean;
  onToggleStudio: () => void;
  onCollapse: () => void;
};

const send = (command: () => Promise<unknown>) => () => command().catch(console.error);
const minimize = send(api.minimizeWindow);
const toggleMaximize = send(api.toggleMaximize);
const close = send(api.closeWindow);

/** The title bar of the frameless window. */
export function Header({ settings, openCount, inStudio, onToggleStudio, onCollapse }: Props) {
  const free = settings.windowMode === "free";

  function onPress(event: MouseEvent) {
    if (event.button !== 0 || (event.target as Element).closest("button")) return;
    event.preventDefault();
    if (free && event.detail === 2) toggleMaximize();
    else startWindowDrag();
  }

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: a title bar is dragged, not activated
    <header class="topbar" onMouseDown={onPress}>
      <div class="brand">
        <span class="brand-mark" />
        <h1 class="brand-name">Orvi</h1>
        <span class="brand-count count">{openCount}</span>
      </div>
      <div class="win-actions">
        <IconButton
          icon="gear"
          iconSize={17}
          class={classes(inStudio && "active")}
          title="Automation studio"
          label={inStudio ? "Close automation studio" : "Open automation studio"}
          aria-pressed={inStudio}
          onClick={onToggleStudio}
        />
        <IconButton
          icon="collapse"
          iconSize={17}
          class={variantClass("toward", settings.dockEdge)}
          title={free ? "Hide Orvi" : "Collapse to edge"}
          label={free ? "Hide Orvi (restore with the global shortcut)" : "Collapse Orvi to edge"}
          onClick={onCollapse}
        />
        {free && (
          <>
            <IconButton
              icon="minus"
              iconSize={17}
              title="Minimize"
              label="Minimize Orvi"
              onClick={minimize}
            />
            <IconButton
              icon="maximize"
              iconSize={15}
              title="Maximize or restore"
              label="Maximize or restore Orvi"
              onClick={toggleMaximize}
            />
            <IconButton danger icon="x" title="Close" label="Close Orvi" onClick={close} />
          </>
        )}
      </div>
    </header>
  );
}
