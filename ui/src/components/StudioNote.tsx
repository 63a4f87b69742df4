import type { ComponentChildren } from "preact";
import { Icon, type IconName } from "./Icon";
import "./StudioNote.css";

/** The line at the top of a studio tab that says what the tab is for. */
export function StudioNote({ icon, children }: { icon: IconName; children: ComponentChildren }) {
  return (
    <p class="studio-note">
      <Icon name={icon} size={14} />
      <span>{children}</span>
    </p>
  );
}
