-- Turns a user's guide in docs/ into its man page: NAME, the guide's synopsis, its opening
-- paragraphs as DESCRIPTION, then its sections, with headings in capitals as man pages
-- write them. The guide's own title goes; the page header carries it. The NAME line comes
-- from the metadata field name-line. SYNOPSIS holds the usage lines alone: the prose that
-- follows them in the guide's first section opens DESCRIPTION, before the opening paragraphs.

local function heading(text)
  return pandoc.Header(1, pandoc.Str(pandoc.text.upper(text)))
end

function Pandoc(doc)
  local name_line = pandoc.utils.stringify(doc.meta["name-line"] or "")
  if name_line == "" then error("the metadata field name-line is missing") end
  local intro, sections, current = {}, {}, nil
  for _, block in ipairs(doc.blocks) do
    if block.t == "Header" and block.level == 1 then
      -- the guide's title
    elseif block.t == "Header" and block.level == 2 then
      current = { heading(pandoc.utils.stringify(block.content)) }
      table.insert(sections, current)
    else
      if block.t == "Header" then block.level = block.level - 1 end
      table.insert(current or intro, block)
    end
  end
  local blocks = { heading("Name"), pandoc.Para(pandoc.Str(name_line)) }
  for index, section in ipairs(sections) do
    if index == 1 then
      local prose = {}
      for position, block in ipairs(section) do
        if position == 1 or block.t == "CodeBlock" then
          table.insert(blocks, block)
        else
          table.insert(prose, block)
        end
      end
      table.insert(blocks, heading("Description"))
      for _, block in ipairs(intro) do table.insert(blocks, block) end
      for _, block in ipairs(prose) do table.insert(blocks, block) end
    else
      for _, block in ipairs(section) do table.insert(blocks, block) end
    end
  end
  return pandoc.Pandoc(blocks, doc.meta)
end
