import type { ComponentChildren } from "preact";
import type { ModuleSummary } from "../../model";
import "../../components/Chip.css";
import { classes } from "../../lib/classes";

type Props = {
  module: ModuleSummary;
  /** Further chips. */
  children?: ComponentChildren;
};

export function ModuleTitle({ module: { name, version, runtime }, children }: Props) {
  return (
    <div class="module-title grow">
      <strong dir="auto">{name}</strong>
      <span class="module-ver">v{version}</span>
      <span class={classes("chip", runtime === "python" && "warn")}>{runtime}</span>
      {children}
    </div>
  );
}
