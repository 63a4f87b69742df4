import type { ComponentChildren } from "preact";
import { reveal } from "../lib/reveal";

type Props = {
  /** Scrolls to the line when it appears. */
  reveal?: boolean;
  children: ComponentChildren;
};

/** A failure, announced when it appears. Renders nothing without one. */
export function ErrorLine(props: Props) {
  if (!props.children) return null;
  return (
    <p ref={props.reveal ? reveal : undefined} class="hint error" role="alert">
      {props.children}
    </p>
  );
}
