import type { ComponentChildren } from "preact";
import type { Source } from "../../model";
import type { Operations } from "../../state/operations";

export type SourceProps = {
  source: Source;
  port: number;
  operations: Operations;
  /** The cards of the connectors that feed the source. */
  children: ComponentChildren;
};
