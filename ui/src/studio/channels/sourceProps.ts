import type { ComponentChildren } from "preact";
import type { Source } from "../../model";
import type { Operations } from "../../state/operations";
import type { SampleFormat } from "./samples";

export type SourceProps = {
  source: Source;
  port: number;
  operations: Operations;
  /** The cards of the connectors that feed the source. */
  children: ComponentChildren;
};

/** The sample format belongs to the card, so that it outlives a collapse. */
export type SourceBodyProps = SourceProps & {
  format: SampleFormat;
  onFormat: (format: SampleFormat) => void;
};
