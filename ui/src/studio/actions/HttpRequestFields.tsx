import type { EditorProps } from "./editor";
import { FollowUps } from "./FollowUps";
import { RequestEditor } from "./RequestEditor";

export function HttpRequestFields(editor: EditorProps) {
  return (
    <>
      <RequestEditor {...editor} />
      <FollowUps {...editor} />
    </>
  );
}
